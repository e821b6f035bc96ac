// ChunkedText keeps every append whole in one chunk, moves nothing once written, and
// refuses appends once its chunks are used up, saying so.
#include "engine/core/ChunkedText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(ChunkedText, AppendThatDoesNotFitStartsTheNextChunk) {
    ChunkedText text;
    const std::string nearlyFull(ChunkedText::kChunkSize - 3, 'a');
    ASSERT_TRUE(text.Append(nearlyFull));
    const char* first = text.Chunk(0).data();
    ASSERT_TRUE(text.Append("bcdef"));
    ASSERT_EQ(text.ChunkCount(), 2u);
    EXPECT_EQ(text.Chunk(0), nearlyFull);
    EXPECT_EQ(text.Chunk(0).data(), first);
    EXPECT_EQ(text.Chunk(1), "bcdef");
    EXPECT_EQ(text.Size(), nearlyFull.size() + 5);
}

TEST(ChunkedText, RefusesOnceFullAndKeepsWhatItHas) {
    ChunkedText text;
    const std::string chunk(ChunkedText::kChunkSize, 'x');
    for (std::size_t i = 0; i < ChunkedText::kMaxChunks; ++i) ASSERT_TRUE(text.Append(chunk));
    EXPECT_FALSE(text.truncated());
    EXPECT_FALSE(text.Append("y"));
    EXPECT_TRUE(text.truncated());
    EXPECT_EQ(text.Size(), ChunkedText::kMaxChunks * ChunkedText::kChunkSize);
    EXPECT_FALSE(text.Append(std::string(ChunkedText::kChunkSize + 1, 'z')));
}

}  // namespace
}  // namespace engine
