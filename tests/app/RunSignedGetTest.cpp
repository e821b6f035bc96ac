// `sheep --signed-get`: the answer printed with its exit code, and an end even when the
// request routine stops without answering.
#include "app/RunSignedGet.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "tests/base_module/requests/ServerRequestFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace app {
namespace {

using base_module::testing::ServerRequestFixture;

TEST_F(ServerRequestFixture, SignedGet_PrintsTheAnswerAndItsExitCode) {
    std::ostringstream out, err;
    EXPECT_EQ(RunSignedGet(server.Url("/missing"), rt.dataDir(), out, err), 0);
    EXPECT_EQ(out.str(), "not here\n");
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].device, DeviceIdentifier()) << "same data directory, same device";

    std::ostringstream out2, err2;
    const std::string closed = "https://127.0.0.1:" + std::to_string(engine::testing::ClosedLocalPort()) + "/";
    EXPECT_EQ(RunSignedGet(closed, rt.dataDir(), out2, err2), 1);
    EXPECT_EQ(out2.str(), "");
    EXPECT_NE(err2.str().find("signed GET failed"), std::string::npos);
}

// A routine that stops on an exception calls neither callback: the command must still end.
engine::Routine StopsOnAnException(base_module::ServerRequest::Callback, base_module::ServerRequest::Callback) {
    co_await engine::NextFrame{};
    throw std::runtime_error("the request broke");
}

TEST(SignedGet, EndsWhenTheRequestNeverAnswers) {
    {
        engine::testing::TestRuntime rt;
        engine::ScopedLogCapture log;
        std::ostringstream out, err;
        EXPECT_EQ(RunRequest(rt.runtime(), StopsOnAnException, out, err), 1);
        EXPECT_NE(err.str().find("signed GET failed: the request stopped before an answer"), std::string::npos)
            << err.str();
        EXPECT_TRUE(log.Contains("the request broke", engine::LogLevel::Error));
    }
    // The reported case: a salt that overflows a double once stopped the routine and hung.
    engine::testing::TempDir data;
    std::ofstream(data.path() / "config.json") << R"({"request_salt": 1e400})";
    engine::ScopedLogCapture log;
    std::ostringstream out, err;
    const std::string closed = "https://127.0.0.1:" + std::to_string(engine::testing::ClosedLocalPort()) + "/";
    EXPECT_EQ(RunSignedGet(closed, data.path(), out, err), 1);
    EXPECT_NE(err.str().find("signed GET failed"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace app
