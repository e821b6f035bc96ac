// Opening a web address: only http and https, with a host, are handed to the platform.
#include "engine/device/UrlOpener.h"

#include "engine/core/Log.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <utility>

namespace engine::testing {
namespace {

TEST(UrlOpener, OnlyWebAddressesAreOpened) {
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://exa mple.org", false},
        {"ftp://example.org", false},
    };
    for (const auto& [url, web] : cases) EXPECT_EQ(IsWebAddress(url), web) << url;
    TestRuntime rt;
    ScopedLogCapture log;
    EXPECT_FALSE(OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(log.Contains("only http and https", LogLevel::Warning));
}

}  // namespace
}  // namespace engine::testing
