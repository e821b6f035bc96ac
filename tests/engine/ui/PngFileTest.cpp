/*
 * Checks which PNG input the reader refuses and what its errors say. Files are written with
 * stb_image_write or given as raw bytes, then read back through ReadPng or DecodePng, which return
 * either an image or an error text. The writer is compiled into this test with static linkage, so
 * its functions cannot clash with another copy in the program.
 */
#include "engine/ui/PngFile.h"
#include "tests/support/TestRuntime.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using namespace engine::testing;

TEST(PngFile, ImagesOverTheSideLimitAreRefusedByTheirHeader) {
    struct Case {
        int width;
        int height;
        bool read;
    };
    // Exactly the limit is accepted and one pixel more is refused, for width and height
    // separately. The other side stays at 1, which keeps the pixel buffer to a single row or
    // column.
    const Case cases[] = {
        {kMaxPngSide, 1, true},
        {kMaxPngSide + 1, 1, false},
        {1, kMaxPngSide + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        TempDir dir;
        const auto file = dir.path() / "wide.png";
        // Both sides are widened to size_t before multiplying, so the product is not computed in
        // int. Four bytes a pixel match the channel count and the row stride given to the writer.
        const std::vector<std::uint8_t> pixels(std::size_t(c.width) * std::size_t(c.height) * 4, 200);
        ASSERT_TRUE(stbi_write_png(file.string().c_str(), c.width, c.height, 4, pixels.data(), c.width * 4));
        const Result<PngImage> image = ReadPng(file);
        ASSERT_EQ(image.ok(), c.read) << (image ? "" : image.error());
        if (c.read) {
            EXPECT_EQ(image->size, glm::ivec2(c.width, c.height));
        } else {
            const std::string& error = image.error();
            // The error has to give the size as "width x height" and the path, so that a user can
            // find the file.
            EXPECT_NE(error.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos)
                << error;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        }
    }
}

// An image chunk that claims 2 GiB in a 49-byte file: refused from the chunk list, before
// the decoder reserves what the chunk claims.
TEST(PngFile, AChunkThatRunsPastTheEndOfTheFileIsRefused) {
    // The signature takes 8 bytes and the header chunk 4 + 4 + 13 + 4 = 25, so the image chunk
    // begins at byte 33. Its length 0x7ffffff0 is 2147483632, still within what PNG allows for a
    // chunk, so it can only be refused by comparing it with the 8 bytes that follow the chunk's
    // type.
    const std::uint8_t bytes[] = {0x89, 'P',  'N',  'G',  '\r', '\n', 0x1a, '\n',  // signature
                                  0x00, 0x00, 0x00, 0x0d, 'I',  'H',  'D',  'R',  0x00, 0x00, 0x00,
                                  0x20, 0x00, 0x00,                                                  // 32 x 32
                                  0x00, 0x20, 0x08, 0x06, 0x00, 0x00, 0x00, 0x73, 0x7a, 0x7a, 0xf4,  // RGBA, CRC
                                  0x7f, 0xff, 0xff, 0xf0, 'I',  'D',  'A',  'T',  0x78, 0xda, 0x00,
                                  0x00, 0x00, 0x00, 0x00, 0x00};
    const Result<PngImage> image = DecodePng(bytes, "claims.png");
    ASSERT_FALSE(image) << "no pixels come of it";
    EXPECT_NE(image.error().find("'claims.png' is damaged: the chunk at byte 33 claims 2147483632 bytes"),
              std::string::npos)
        << image.error();
}

// A folder opens as a stream and throws on its first read: refused as not a file instead.
TEST(PngFile, AFolderIsNotAFile) {
    TempDir dir;
    const Result<PngImage> image = ReadPng(dir.path());
    ASSERT_FALSE(image);
    EXPECT_NE(image.error().find("'" + dir.path().string() + "' is not a file"), std::string::npos) << image.error();
}
