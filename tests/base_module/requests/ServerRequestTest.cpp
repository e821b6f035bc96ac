/*
 * Checks what ServerRequest puts on the wire and which callback it answers through, mostly against
 * the fixture's in-process HTTPS server. The factory calls only build a routine, and the fixture's
 * Run drives it until success or error is set, after which the recorded requests are inspected.
 * Signatures contain the current second, so they are recomputed for each second the call may have
 * fallen in. Later tests cover failure answers, what may reach the log and the text hashing.
 */
#include "base_module/requests/ServerRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/net/Md5.h"
#include "tests/base_module/requests/ServerRequestFixture.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace base_module {
namespace {

using testing::kSalt;
using testing::ServerRequestFixture;

// Whole seconds since the Unix epoch, the unit that goes into the hardware signature.
std::int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

TEST_F(ServerRequestFixture, ServerRequest_GetCarriesTheThreeSignaturesOnceRun) {
    engine::Routine routine = ServerRequest::Get(server.Url("/hello"), OnSuccess(), OnError());
    rt.Frames(3);
    EXPECT_TRUE(Requests().empty()) << "nothing is sent before the routine runs";

    // Brackets the call, because the exact second of signing cannot be known. If the clock reads
    // 100 before and 101 after, the loop below tries both.
    const std::int64_t before = Now();
    Run(std::move(routine));
    const std::int64_t after = Now();
    EXPECT_EQ(success, "welcome");
    EXPECT_FALSE(error);

    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].device, DeviceIdentifier());
    bool matchesASecond = false;
    for (std::int64_t t = before; t <= after; ++t)
        matchesASecond |= sent[0].hardware == engine::Md5::Hex(kSalt + std::to_string(t));
    EXPECT_TRUE(matchesASecond) << sent[0].hardware;
    // The user signature covers the hardware signature as it was sent, so it has to be computed
    // after that one and with the same value.
    EXPECT_EQ(sent[0].user, engine::Md5::Hex(kSalt + DeviceIdentifier() + sent[0].hardware));

    engine::HttpRequest request;
    ServerRequest::SignRequest(request);
    // Signing a bare request adds just these headers, in this order, with the device id first.
    ASSERT_EQ(request.headers.size(), 3u);
    EXPECT_EQ(request.headers[0].first, "deviceUniqueIdentifier");
    EXPECT_EQ(request.headers[1].first, "AuthorizationHardware");
    EXPECT_EQ(request.headers[2].first, "AuthorizationUser");
}

TEST_F(ServerRequestFixture, ServerRequest_PostSendsASignedFormInKeyOrder) {
    Run(ServerRequest::Post(server.Url("/form"), {{"score", "12"}, {"name", "Dolly & co"}}, OnSuccess(), OnError()));
    // Run waits until success or error is set, so a body left over from the first request would
    // end the second wait at once.
    success.reset();
    Run(ServerRequest::Post(server.Url("/form"), {}, OnSuccess(), OnError()));
    const auto sent = Requests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "POST");
    // The fields go out sorted by key, not in the order written, and a space becomes %20 rather
    // than a plus sign.
    EXPECT_EQ(sent[0].body, "name=Dolly%20%26%20co&score=12");
    EXPECT_EQ(sent[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[1].body, "");
    // An empty form is still sent as a form, with its content type and signatures.
    EXPECT_EQ(sent[1].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(sent[1].device, DeviceIdentifier());
    // An MD5 digest written in hex has 32 digits.
    EXPECT_EQ(sent[1].hardware.size(), 32u);
}

// No status is examined: an error or a redirect still reaches onSuccess, and the same
// one warning keeps it from passing unseen.
TEST_F(ServerRequestFixture, ServerRequest_ErrorAndRedirectBodiesGoToOnSuccessWithAWarning) {
    const struct {
        const char* path;
        const char* status;
        const char* body;
    } cases[] = {{"/missing", "404", "not here"}, {"/moved", "302", "moved"}};
    for (const auto& c : cases) {
        engine::ScopedLogCapture caseLog;
        success.reset();
        // The query is there only to be looked for in the log: the warning must name the address
        // up to the path and drop everything from the question mark on.
        Run(ServerRequest::Get(server.Url(c.path) + "?token=abc", OnSuccess(), OnError()));
        EXPECT_EQ(success, c.body);
        EXPECT_FALSE(error);
        EXPECT_TRUE(caseLog.Contains(std::string("answered with status ") + c.status, engine::LogLevel::Warning))
            << c.path;
        EXPECT_TRUE(caseLog.Contains(server.Url(c.path), engine::LogLevel::Warning)) << c.path;
        EXPECT_FALSE(caseLog.Contains("token=abc"));
    }
}

TEST_F(ServerRequestFixture, ServerRequest_UnreachableHostGoesToOnErrorOnly) {
    // Nothing listens on this port, so the connection fails without any outside network.
    const std::string url = "https://127.0.0.1:" + std::to_string(engine::testing::ClosedLocalPort()) + "/";
    Run(ServerRequest::Get(url, OnSuccess(), OnError()));
    EXPECT_FALSE(success);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->empty());
    // Empty callbacks are skipped.
    host->StartRoutine(ServerRequest::Get(url, nullptr, nullptr));
    // With no callbacks there is nothing to wait for, so a fixed number of frames gives the
    // request time to fail.
    rt.Frames(20);
}

TEST_F(ServerRequestFixture, ServerRequest_NoSaltOrDeviceIdInTheLog) {
    // This path answers 404 and so logs a warning, which gives the loop at least one line to
    // search.
    Run(ServerRequest::Get(server.Url("/missing"), OnSuccess(), OnError()));
    for (const engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.text.find(kSalt), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(DeviceIdentifier()), std::string::npos) << line.text;
    }
}

TEST(ServerRequest, ABadSaltWarnsOncePerRuntimeSayingWhereToSetIt) {
    // The second round shows that the memory of having warned belongs to the runtime: a new one
    // warns again, while two signatures within one runtime warn once.
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestRuntime rt;  // no config: an empty salt
        engine::ScopedLogCapture log;
        ServerRequest::SignHardware();
        ServerRequest::SignHardware();
        std::vector<std::string> warnings;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Warning && line.text.find("request_salt") != std::string::npos)
                warnings.push_back(line.text);
        ASSERT_EQ(warnings.size(), 1u) << "runtime " << run;
        const std::string config = (rt.runtime().config().dataDir / "config.json").string();
        // The warning must quote the full path of the config file in use and also name the
        // environment variable.
        EXPECT_NE(warnings[0].find("'" + config + "'"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("SHEEP_REQUEST_SALT"), std::string::npos) << warnings[0];
    }
}

TEST(ServerRequest, Md5TextHashesNonAsciiAsQuestionMarks) {
    // The right-hand text is plain ASCII whose MD5 must equal that of the left-hand one. A valid
    // character counts once however many bytes it has, while an invalid byte counts on its own, so
    // the four-byte character gives one mark and the two bytes of the cut-off sequence give two.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "abc"},
        {"\xc3\xa9t\xc3\xa9", "?t?"},   // two-byte characters
        {"a\xf0\x9f\x90\x91z", "a?z"},  // a four-byte character is one '?'
        {"\xff\xfe", "??"},             // stray bytes, one each
        {"\xe2\x82", "??"},             // cut-off sequence
    };
    for (const auto& [text, ascii] : cases)
        EXPECT_EQ(ServerRequest::GetMd5String(text), engine::Md5::Hex(ascii)) << ascii;
}

}  // namespace
}  // namespace base_module
