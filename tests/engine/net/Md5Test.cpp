/*
 * Checks Md5::Hex against known lowercase hex digests, for inputs from empty to 80 characters.
 */
#include "engine/net/Md5.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The 80-character row exceeds MD5's 64-byte block, so state must carry between blocks.
TEST(Md5, MatchesTheReferenceDigests) {
    // RFC 1321, appendix A.5.
    const std::pair<const char*, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // A mismatch doesn't stop later rows; the streamed text identifies it.
    for (const auto& [text, digest] : cases) EXPECT_EQ(Md5::Hex(text), digest) << text;
}

}  // namespace
}  // namespace engine
