#include "engine/net/CurlLibrary.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// libcurl is loaded with the first request: a file that is missing, or is a library but
// not libcurl, is refused with its name, and what it lacks.
TEST(CurlLibrary, RefusesAFileThatIsMissingOrNotLibcurlByName) {
    const struct {
        const char* file;
        const char* error;
    } cases[] = {
        {"libcurl-not-there.so.4", "cannot load libcurl-not-there.so.4: "},
        {"libsqlite3.so.0", "cannot load libsqlite3.so.0: it has no curl_global_init"},
    };
    for (const auto& c : cases) {
        CurlLibrary calls;
        const Result<> loaded = CurlLibrary::Load(c.file, calls);
        ASSERT_FALSE(loaded) << c.file;
        EXPECT_TRUE(loaded.error().starts_with(c.error)) << loaded.error();
    }
}

}  // namespace
}  // namespace engine
