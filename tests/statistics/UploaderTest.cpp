/*
 * Runs the AppMetrica uploader of a real runtime against a local HTTPS server and checks what is
 * sent, when the next try is due and what stays queued. Report fills the outbox, Settle runs
 * frames until the uploader has nothing to do at the current fake time, and AdvanceToNextAttempt
 * moves the clock to the due moment, so long waits cost no real time. The collector answers on the
 * server's side from a script that a test sets beforehand, and its mutex guards what both sides
 * touch.
 */
#include "app/PrintAnalyticsOutbox.h"
#include "app/SettingsDump.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/device/DeviceId.h"
#include "engine/net/Http.h"
#include "engine/store/SettingsStore.h"
#include "statistics/AppsFlyerHandler.h"
#include "tests/support/TestHttpsServer.h"
#include "tests/statistics/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

namespace statistics::testing {
namespace {

using engine::testing::RunFramesUntil;
using engine::testing::TestHttpsServer;

constexpr const char* kKey = "am-secret-key-0001";

struct Answer {
    int status = 200;
    // Sent exactly as written; when empty, the response has no Retry-After header.
    std::string retryAfter;
};

// The collector: records every batch, answers from a script (then 200), and counts
// the ids of batches it acknowledged.
struct Collector {
    // Serve runs on the server's threads while the test reads these fields, so take it for every
    // access once requests can arrive. It is not recursive.
    std::mutex mutex;
    std::deque<Answer> script;
    std::size_t maxBatch = 1000;  // larger batches get 413
    // One entry per request, refused ones included, so its size is also the number of requests.
    std::vector<std::size_t> batchSizes;
    // Event id to the number of 200 answers that covered it; a count above 1 means a duplicate
    // delivery.
    std::map<std::string, int> acknowledged;
    std::set<std::string> names;
    // Overwritten by each request, so these hold the values of the latest one.
    std::string key, deviceId, appId;

    void Serve(const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        const nlohmann::json body = nlohmann::json::parse(req.body);
        const auto& events = body.at("events");
        batchSizes.push_back(events.size());
        key = req.get_header_value("X-Api-Key");
        deviceId = body.at("device_id");
        appId = body.at("app_id");
        Answer answer;
        // The size limit is tested before the script, and a 413 uses up no scripted answer.
        if (events.size() > maxBatch) {
            answer.status = 413;
        } else if (!script.empty()) {
            answer = script.front();
            script.pop_front();
        }
        res.status = answer.status;
        if (!answer.retryAfter.empty()) res.set_header("Retry-After", answer.retryAfter);
        // Refused batches do not count, so an event sent three times and answered 503, 500, 200 is
        // acknowledged once.
        if (answer.status == 200)
            for (const auto& e : events) {
                ++acknowledged[e.at("id")];
                names.insert(e.at("name").get<std::string>());
            }
        res.set_content("{}", "application/json");
    }
};

class UploaderFixture : public ::testing::Test {
protected:
    // Members are built in the order they are declared, so rt exists before the server asks for
    // its data directory. The handler is installed in the body, when the collector it captures has
    // been built too.
    explicit UploaderFixture(std::filesystem::path dataDir = {})
        : rt(Config(std::move(dataDir))), server(rt.dataDir()) {
        server.Handle([this](const httplib::Request& req, httplib::Response& res) { collector.Serve(req, res); });
        server.Start();
        // Written after Start because it carries the running server's URL and CA bundle.
        WriteConfig(rt.runtime().config().dataDir, {{"appmetrica_endpoint", server.Url("/events")},
                                                    {"appmetrica_key", kKey},
                                                    {"request_salt", "salt-0123456789a"},
                                                    {"appsflyer_dev_key", "af-dev-key-0002"},
                                                    {"package_id", "org.test.sheep"},
                                                    {"ca_bundle", server.caBundle().string()}});
        backend().SetClock(&clock);
    }
    // The server threads use the fixture's members: stop them first.
    ~UploaderFixture() override { server.Stop(); }
    // Static, because it runs in the initialiser list before any member exists, and in a forked
    // child that has no fixture.
    static engine::RuntimeConfig Config(std::filesystem::path dataDir) {
        engine::RuntimeConfig config;
        config.dataDir = std::move(dataDir);
        return config;
    }
    AnalyticsBackend& backend() { return AnalyticsBackend::Of(rt.runtime()); }
    AnalyticsUploader& uploader() { return backend().appMetricaUploader(); }
    // Names restart at e0 on each call, so two reports in one test share names; deliveries are
    // told apart by event id.
    void Report(int count) {
        for (int i = 0; i < count; ++i) {
            EventParameters parameters;
            parameters["i"] = i;
            backend().appMetrica().ReportEvent("e" + std::to_string(i), parameters);
        }
    }
    int Queued() { return backend().outbox().Count(AnalyticsBackend::kAppMetrica); }
    // Frames until nothing is in flight and nothing is due at the current clock time.
    void Settle() {
        // The second half matters: between two batches nothing is in flight but the next one is
        // due at once, and stopping there would leave events unsent. The fake clock stands still
        // meanwhile, so a scheduled retry ends the loop. The ASSERT leaves only this helper, not
        // the calling test.
        ASSERT_TRUE(RunFramesUntil(rt.runtime(), [&] {
            return !uploader().inFlight() && (Queued() == 0 || uploader().nextAttemptAt() > clock.monotonic);
        }));
    }
    // Lands on the due time itself, which already counts as due: Settle waits on until the next
    // attempt lies strictly ahead.
    void AdvanceToNextAttempt() { clock.Advance(uploader().nextAttemptAt() - clock.monotonic); }
    std::size_t Requests() {
        std::lock_guard lock(collector.mutex);
        return collector.batchSizes.size();
    }
    /// Batches of more events get 413.
    void SetMaxBatch(std::size_t events) {
        std::lock_guard lock(collector.mutex);
        collector.maxBatch = events;
    }
    // Replaces answers left over from an earlier script instead of adding to them.
    void Script(std::vector<Answer> answers) {
        std::lock_guard lock(collector.mutex);
        collector.script.assign(answers.begin(), answers.end());
    }
    // The size check catches lost events and the loop catches duplicates. It takes the collector's
    // mutex, so the caller must not hold it.
    void ExpectEachDeliveredOnce(std::size_t count) {
        std::lock_guard lock(collector.mutex);
        EXPECT_EQ(collector.acknowledged.size(), count);
        for (const auto& [id, times] : collector.acknowledged) EXPECT_EQ(times, 1) << id;
    }

    // Declared before rt, so it is capturing while the runtime is built and until after it is
    // gone.
    engine::ScopedLogCapture log;
    engine::testing::TestRuntime rt;
    TestHttpsServer server;
    Collector collector;
    FakeClock clock;
};

TEST_F(UploaderFixture, Uploader_SendsBatchesOfThirtyWithIdsKeyAndDevice) {
    Report(65);
    // All three batches go out in one Settle: success puts no wait between them.
    Settle();
    EXPECT_EQ(Queued(), 0);
    ExpectEachDeliveredOnce(65);
    // Locked only now, because ExpectEachDeliveredOnce above takes the same mutex and would
    // deadlock.
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.batchSizes, (std::vector<std::size_t>{30, 30, 5}));
    EXPECT_EQ(collector.key, kKey);
    EXPECT_EQ(collector.deviceId, engine::DeviceId::Of(rt.runtime()).Value());
    EXPECT_EQ(collector.appId, "org.test.sheep");
}

TEST_F(UploaderFixture, Uploader_ServerErrorsBackOffThenDeliverEachEventOnce) {
    Script({{503, ""}, {500, ""}});
    Report(3);
    Settle();
    EXPECT_EQ(Requests(), 1u);
    const double first = uploader().nextAttemptAt() - clock.monotonic;
    // The wait is spread between half the base and the full base. The base is 1 second after the
    // first failure and 2 after the second, hence 1.0 to 2.0 further down.
    EXPECT_GE(first, 0.5);
    EXPECT_LE(first, 1.0);
    // The clock does not move, so these frames show that running frames alone never brings a retry
    // forward.
    rt.Frames(20);
    EXPECT_EQ(Requests(), 1u) << "nothing goes out before the wait is over";

    AdvanceToNextAttempt();
    Settle();
    const double second = uploader().nextAttemptAt() - clock.monotonic;
    EXPECT_GE(second, 1.0);
    EXPECT_LE(second, 2.0);
    std::vector<OutboxEvent> queued;
    backend().outbox().Oldest(AnalyticsBackend::kAppMetrica, 10, queued);
    ASSERT_EQ(queued.size(), 3u);
    // Both failed answers are counted on the queued event itself.
    EXPECT_EQ(queued[0].attempts, 2);

    AdvanceToNextAttempt();
    Settle();
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(Requests(), 3u);
    ExpectEachDeliveredOnce(3);
}

TEST_F(UploaderFixture, Uploader_BackoffDoublesToFiveMinutesAndTenFailuresDrop) {
    Script(std::vector<Answer>(10, Answer{500, ""}));
    Report(2);
    for (int failure = 1; failure <= 10; ++failure) {
        Settle();
        ASSERT_EQ(Requests(), static_cast<std::size_t>(failure));
        if (failure == 10) break;
        // The base is 1 second after failure 1, 2 after failure 2 and 256 after failure 9, so a
        // wait after the ninth lies between 128 and 256. The loop leaves at the tenth failure
        // before reading a wait, since by then the events are dropped.
        const double base = std::min(300.0, double(1 << (failure - 1)));
        const double wait = uploader().nextAttemptAt() - clock.monotonic;
        EXPECT_GE(wait, base / 2) << "failure " << failure;
        EXPECT_LE(wait, base) << "failure " << failure;
        AdvanceToNextAttempt();
    }
    EXPECT_EQ(Queued(), 0);
    EXPECT_EQ(uploader().droppedCount(), 2);
    EXPECT_TRUE(log.Contains("dropped 2 events after 10 failed uploads", engine::LogLevel::Warning));
}

TEST_F(UploaderFixture, Uploader_TooManyRequestsWaitsForRetryAfter) {
    auto dateIn30Seconds = [&] {
        char date[64];
        // The date is built from the fake clock, against which the expected wait is measured.
        const std::time_t later = static_cast<std::time_t>(clock.UnixSeconds() + 30);
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&later));
        return std::string(date);
    };
    const std::pair<std::function<std::string()>, double> cases[] = {{[] { return std::string("7"); }, 7.0},
                                                                     {dateIn30Seconds, 30.0}};
    int delivered = 0;
    for (const auto& [header, wait] : cases) {
        // The header is made inside the loop because the first case moves the clock by 7 seconds.
        // A date made up front would be only 23 seconds away by the second case.
        const std::string retryAfter = header();
        Script({{429, retryAfter}});
        Report(1);
        ++delivered;
        // Requests add up over the cases, so each case counts from its own start; the one extra
        // request is the one answered with 429.
        const std::size_t before = Requests();
        Settle();
        // An exact match: a wait the server asks for is not spread at random like a backoff.
        EXPECT_DOUBLE_EQ(uploader().nextAttemptAt() - clock.monotonic, wait) << retryAfter;
        // Stops half a second short to show that nothing goes out early; the remaining half makes
        // the request due.
        clock.Advance(wait - 0.5);
        rt.Frames(20);
        EXPECT_EQ(Requests(), before + 1) << retryAfter;
        clock.Advance(0.5);
        Settle();
        EXPECT_EQ(Queued(), 0) << retryAfter;
    }
    ExpectEachDeliveredOnce(delivered);
}

// "0", a date gone by or a far one: the wait is held between a second and a day, so a
// server that says "now" each time does not get a request a frame.
TEST_F(UploaderFixture, Uploader_RetryAfterIsFlooredAndCapped) {
    auto dateGoneBy = [&] {
        char date[64];
        const std::time_t earlier = static_cast<std::time_t>(clock.UnixSeconds() - 3600);
        std::strftime(date, sizeof date, "%a, %d %b %Y %H:%M:%S GMT", std::gmtime(&earlier));
        return std::string(date);
    };
    // Zero and the date an hour ago are raised to 1 second, and 999999999 is cut to 86400, one
    // day.
    const std::pair<std::function<std::string()>, double> cases[] = {
        {[] { return std::string("0"); }, 1.0}, {dateGoneBy, 1.0}, {[] { return std::string("999999999"); }, 86400.0}};
    for (const auto& [header, wait] : cases) {
        const std::string retryAfter = header();
        Script({{429, retryAfter}});
        Report(1);
        Settle();
        EXPECT_DOUBLE_EQ(uploader().nextAttemptAt() - clock.monotonic, wait) << retryAfter;
        AdvanceToNextAttempt();
        Settle();
        EXPECT_EQ(Queued(), 0) << retryAfter;
    }
}

TEST_F(UploaderFixture, Uploader_RepeatedRetryAfterNowBacksOff) {
    Script(std::vector<Answer>(6, Answer{429, "0"}));
    Report(1);
    for (int answer = 1; answer <= 6; ++answer) {
        Settle();
        ASSERT_EQ(Requests(), static_cast<std::size_t>(answer));
        // The base doubles with each answer although the header stays "0". Answer 1 has to wait
        // exactly 1 second, as floor and base meet there; answer 6 waits 16 to 32.
        const double base = double(1 << (answer - 1));
        const double wait = uploader().nextAttemptAt() - clock.monotonic;
        EXPECT_GE(wait, std::max(1.0, base / 2)) << "answer " << answer;
        EXPECT_LE(wait, base) << "answer " << answer;
        AdvanceToNextAttempt();
    }
    // The six scripted answers are used up and the last wait is over, so this request gets the
    // default 200.
    Settle();
    EXPECT_EQ(Queued(), 0);
    ExpectEachDeliveredOnce(1);
}

// An offline device: the connection is refused every time. The events wait, however
// many tries it takes, and the tries still back off.
TEST_F(UploaderFixture, Uploader_ServerNeverReachedCountsNoFailedAttempt) {
    // Replaces the fixture's endpoint with a port where nothing listens, so no request reaches the
    // collector.
    uploader().SetEndpoint("https://127.0.0.1:" + std::to_string(engine::testing::ClosedLocalPort()) + "/events");
    Report(2);
    // Twice the attempt limit: if an unreached server counted as a failed attempt, the events
    // would be dropped halfway.
    for (int attempt = 1; attempt <= 2 * AnalyticsUploader::kMaxAttempts; ++attempt) {
        Settle();
        AdvanceToNextAttempt();
    }
    EXPECT_EQ(Queued(), 2);
    EXPECT_EQ(uploader().droppedCount(), 0);
    std::vector<OutboxEvent> queued;
    backend().outbox().Oldest(AnalyticsBackend::kAppMetrica, 10, queued);
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0].attempts, 0);
    // The loop ended with an attempt due. It has to run first, or the wait measured below would be
    // zero.
    Settle();
    EXPECT_GE(uploader().nextAttemptAt() - clock.monotonic, AnalyticsUploader::kMaxRetrySeconds / 2) << "backed off";
}

// A server that refuses every event as too large drops each one: one line a minute.
TEST_F(UploaderFixture, Uploader_DropsAreToldOnceAMinute) {
    // With a limit of 0 even a batch of one event is refused, so halving cannot help and the
    // events are dropped one by one.
    SetMaxBatch(0);
    Report(40);
    Settle();
    EXPECT_EQ(Queued(), 0);
    const auto dropLines = [&] {
        int lines = 0;
        for (const engine::LogLine& line : log.Lines())
            lines += line.level == engine::LogLevel::Warning && line.text.find("dropping") != std::string::npos;
        return lines;
    };
    EXPECT_EQ(dropLines(), 1);
    // Just over a minute later, the drop of the 41st event may write a line again. That line also
    // accounts for the 39 drops after the first one that were not logged.
    clock.Advance(61.0);
    Report(1);
    Settle();
    EXPECT_EQ(dropLines(), 2);
    EXPECT_TRUE(log.Contains("(39 more like it", engine::LogLevel::Warning));
}

TEST_F(UploaderFixture, Uploader_PayloadTooLargeHalvesTheBatch) {
    SetMaxBatch(8);
    Report(30);
    Settle();
    EXPECT_EQ(Queued(), 0);
    // Integer halving goes 30, 15, 7. The size then stays at 7, though the server would take 8, so
    // 30 events need four batches of 7 and one of 2.
    EXPECT_EQ(uploader().batchSize(), 7);
    ExpectEachDeliveredOnce(30);
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.batchSizes, (std::vector<std::size_t>{30, 15, 7, 7, 7, 7, 2}));
}

// Only a server that read the batch and refused its content (400, 422) loses it.
TEST_F(UploaderFixture, Uploader_OnlyBadRequestAndUnprocessableDropTheBatch) {
    for (const int status : {400, 422}) {
        Script({{status, ""}});
        Report(4);
        // The clock never advances here, so the batch is dropped on the first answer without a
        // retry. Two requests and 2 * 4 = 8 dropped events follow from that.
        Settle();
        EXPECT_EQ(Queued(), 0) << status;
        EXPECT_TRUE(log.Contains("refused with status " + std::to_string(status) + ": dropping 4 events",
                                 engine::LogLevel::Warning));
    }
    EXPECT_EQ(Requests(), 2u);
    EXPECT_EQ(uploader().droppedCount(), 8);
}

// A redirect, a wrong key or a wrong route must not empty the outbox, however long it
// lasts: the events wait, the waits grow to the ceiling, one warning per status.
TEST_F(UploaderFixture, Uploader_RedirectsAndOtherRefusalsKeepTheEventsAndBackOff) {
    const int statuses[] = {301, 401, 403, 404, 418};
    std::vector<Answer> answers;
    // 3 rounds of 5 statuses, 4 times each, make 60 refusals. Every status comes back after others
    // were seen, which shows that its warning is not repeated when the status changes.
    for (int round = 0; round < 3; ++round)
        for (const int status : statuses)
            for (int i = 0; i < 4; ++i) answers.push_back({status, ""});
    Script(answers);
    Report(3);
    for (std::size_t i = 0; i < answers.size(); ++i) {
        Settle();
        // One request per clock step: the wait after each refusal holds the next one back.
        ASSERT_EQ(Requests(), i + 1);
        EXPECT_LE(uploader().nextAttemptAt() - clock.monotonic, AnalyticsUploader::kMaxRetrySeconds);
        AdvanceToNextAttempt();
    }
    EXPECT_EQ(Queued(), 3);
    EXPECT_EQ(uploader().droppedCount(), 0);
    std::vector<OutboxEvent> queued;
    backend().outbox().Oldest(AnalyticsBackend::kAppMetrica, 10, queued);
    EXPECT_EQ(queued[0].attempts, 0) << "a refusal is not a failed delivery of the event";
    for (const int status : statuses) {
        int lines = 0;
        for (const engine::LogLine& line : log.Lines())
            lines += line.text.find("status " + std::to_string(status) + ": keeping") != std::string::npos;
        EXPECT_EQ(lines, 1) << status;
    }
    // The script is empty and an attempt is due, so the collector answers 200.
    Settle();
    EXPECT_EQ(Queued(), 0) << "delivered once the server takes them";
    ExpectEachDeliveredOnce(3);
}

TEST(Uploader, PlainHttpEndpointIsRefusedExceptOnLoopback) {
    engine::testing::TestRuntime rt;
    auto& uploader = AnalyticsBackend::Current()->appMetricaUploader();
    // With the key set up front, only the endpoint decides whether the uploader is enabled.
    uploader.SetKey("k");
    const std::pair<const char*, bool> cases[] = {{"http://collector.example.org/events", false},
                                                  {"HTTP://10.0.0.2:8080/events", false},
                                                  {"http://127.0.0.1.example.org/e", false},
                                                  {"http://localhost.evil/e", false},
                                                  {"http://127.0.0.1:9000/events", true},
                                                  {"http://localhost/events", true},
                                                  {"http://[::1]:9000/events", true},
                                                  {"https://collector.example.org/events", true},
                                                  {"http:/evil.example/am", false},
                                                  {"evil.example/am", false},
                                                  {"http://127.0.0.1@evil.example/e", false},
                                                  {"hTTp:///evil.example/e", false}};
    for (const auto& [endpoint, accepted] : cases) {
        // A new capture for each case, so an earlier refusal cannot satisfy the check of a later
        // one.
        engine::ScopedLogCapture log;
        uploader.SetEndpoint(endpoint);
        EXPECT_EQ(uploader.enabled(), accepted) << endpoint;
        EXPECT_EQ(log.Contains("refused: plain http", engine::LogLevel::Error), !accepted) << endpoint;
    }
}

TEST_F(UploaderFixture, Uploader_NoKeyOrSaltOrDeviceIdInLogOrSettings) {
    Statistic::Initialize({Statistic::Type::AppMetrica, Statistic::Type::AppsFlyer});
    // A retry and then a refusal, so the log lines of both paths are among those searched.
    Script({{503, ""}, {400, ""}});
    Statistic::SendEvent("progress", "progress_load_level");
    Statistic::SendEvent("fs_visit", {Statistic::Type::AppsFlyer});
    Settle();
    AdvanceToNextAttempt();
    Settle();
    // Saves a setting so that there is stored data for the dump to read.
    engine::SettingsStore::Of(rt.runtime()).SetInt("coins", 1);
    engine::SettingsStore::Of(rt.runtime()).Save();
    std::ostringstream settings;
    app::DumpSettings(rt.dataDir(), settings);

    // Shows that the debug lines were captured; without it, the searches below could pass on an
    // empty log.
    EXPECT_TRUE(log.Contains("AppsFlyer event 'fs_visit'")) << "debug mode logs names";
    const std::string secrets[] = {kKey, "salt-0123456789a", "af-dev-key-0002",
                                   engine::DeviceId::Of(rt.runtime()).Value()};
    for (const std::string& secret : secrets) {
        for (const engine::LogLine& line : log.Lines())
            EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(settings.str().find(secret), std::string::npos) << settings.str();
    }
}

TEST(Uploader, NoEndpointKeepsEventsLocal) {
    // No config is written here, so the uploader has no endpoint and stays disabled.
    engine::testing::TestRuntime rt;
    auto& backend = AnalyticsBackend::Of(rt.runtime());
    EXPECT_FALSE(backend.appMetricaUploader().enabled());
    for (const char* name : {"a", "b", "c"}) backend.appMetrica().ReportEvent(name, EventParameters{});
    rt.Frames(30);
    EXPECT_EQ(engine::Http::Of(rt.runtime()).InFlight(), 0u);
    EXPECT_EQ(backend.outbox().Count(AnalyticsBackend::kAppMetrica), 3);
    std::ostringstream out, err;
    EXPECT_EQ(app::PrintAnalyticsOutbox(rt.dataDir(), out, err), 0);
    const std::string printed = out.str();
    // The printout has one line per event, so counting line ends counts events.
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 3);
}

// A killed process: events reported before the kill are delivered by the next run.
class KillFixture : public UploaderFixture {
protected:
    // The base class argument is evaluated first, so the fork and the kill are over before this
    // fixture's runtime and server exist. The new runtime then opens the directory the child left
    // behind.
    KillFixture() : UploaderFixture(ReportThenKill()) {}
    static std::filesystem::path ReportThenKill() {
        // Static, so the directory outlives this function and is still there while the test runs.
        static engine::testing::TempDir dir;
        const pid_t child = ::fork();
        if (child == 0) {
            // The config with the endpoint is written later by the base constructor, so the child
            // has nowhere to upload to and its events can only be stored.
            engine::Runtime runtime(Config(dir.path()));
            EventParameters parameters;
            parameters["level"] = 3;
            for (int i = 0; i < 5; ++i)
                AnalyticsBackend::Current()->appMetrica().ReportEvent("killed" + std::to_string(i), parameters);
            // After this one frame the child kills itself with SIGKILL, which runs no destructors
            // or exit handlers. Only what has already been stored survives.
            runtime.Step();
            ::kill(::getpid(), SIGKILL);
        }
        // Waiting for the child keeps the two processes from using the data directory at the same
        // time.
        int status = 0;
        ::waitpid(child, &status, 0);
        // Confirms the signal as the cause of death; a child that failed and exited earlier would
        // not test the same thing.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        return dir.path();
    }
};

TEST_F(KillFixture, Uploader_KillBetweenReportAndUploadLosesNothing) {
    // Counted before this runtime has run a frame, so all five come from the killed process.
    EXPECT_EQ(Queued(), 5);
    Settle();
    EXPECT_EQ(Queued(), 0);
    ExpectEachDeliveredOnce(5);
    std::lock_guard lock(collector.mutex);
    EXPECT_EQ(collector.names, (std::set<std::string>{"killed0", "killed1", "killed2", "killed3", "killed4"}));
}

}  // namespace
}  // namespace statistics::testing
