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
    const Case cases[] = {
        {kMaxPngSide, 1, true},
        {kMaxPngSide + 1, 1, false},
        {1, kMaxPngSide + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        TempDir dir;
        const auto file = dir.path() / "wide.png";
        const std::vector<std::uint8_t> pixels(std::size_t(c.width) * std::size_t(c.height) * 4, 200);
        ASSERT_TRUE(stbi_write_png(file.string().c_str(), c.width, c.height, 4, pixels.data(), c.width * 4));
        std::vector<std::uint8_t> rgba;
        glm::ivec2 size{0};
        std::string error;
        EXPECT_EQ(ReadPng(file, rgba, size, error), c.read) << error;
        if (c.read) {
            EXPECT_EQ(size, glm::ivec2(c.width, c.height));
        } else {
            EXPECT_NE(error.find(std::to_string(c.width) + " x " + std::to_string(c.height)), std::string::npos) << error;
            EXPECT_NE(error.find(file.string()), std::string::npos) << error;
            EXPECT_TRUE(rgba.empty());
        }
    }
}
