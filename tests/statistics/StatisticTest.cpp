/*
 * Drives the static Statistic API inside a live test runtime and checks the rows that land in the
 * analytics outbox. The fixture puts a config and a fake clock in place, then activates a
 * Statistic component. NewRows turns the whole outbox into the difference since its last call, so
 * a check sees just what its own send produced. The visit tests add scripted input: a focus event
 * passes through one runtime frame, the stored fs_visit stamp is weighed against the clock, and a
 * row appears or does not.
 */
#include "base_module/extensions/Utils.h"
#include "base_module/storage/Storage.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/store/SettingsStore.h"
#include "statistics/AppsFlyerHandler.h"
#include "statistics/IStatisticHandler.h"
#include "statistics/RegisterStatisticsTypes.h"
#include "tests/statistics/AnalyticsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace statistics::testing {
namespace {

using Type = Statistic::Type;
using nlohmann::json;

class StatisticFixture : public ::testing::Test {
protected:
    // The object is inactive while the component is added and its flags are set, and activated
    // last, so activation sees the flags chosen here instead of the defaults.
    explicit StatisticFixture(bool appMetrica = true, bool appsFlyer = true) {
        WriteConfig(rt.dataDir(), {{"appsflyer_dev_key", "dev-key-from-config"}, {"package_id", "org.test.sheep"}});
        AnalyticsBackend::Current()->SetClock(&clock);
        engine::SceneObject& object = rt.scene().CreateObject("Statistic");
        object.SetActive(false);
        statistic = &object.AddComponent<Statistic>();
        statistic->appMetrica = appMetrica;
        statistic->appsFlyer = appsFlyer;
        object.SetActive(true);
    }
    // Events that reached the outbox since the last call.
    std::vector<Row> NewRows() {
        // A multiset difference: each row seen last time cancels one equal row. With one A seen
        // before and two now, one A is fresh; a plain "was it seen" test would lose the repeat.
        std::vector<Row> all = OutboxRows(AnalyticsBackend::Current()->outbox());
        std::vector<Row> fresh;
        for (const Row& row : all) {
            auto seen = std::find(_seen.begin(), _seen.end(), row);
            if (seen == _seen.end()) fresh.push_back(row);
            else
                _seen.erase(seen);
        }
        // The search above used up _seen, so it is refilled from the whole outbox, not from the
        // fresh rows alone.
        _seen = all;
        return fresh;
    }

    engine::testing::TestRuntime rt;
    FakeClock clock;
    Statistic* statistic = nullptr;

private:
    std::vector<Row> _seen;
};

TEST_F(StatisticFixture, Statistic_OverloadsAndFiltersReachTheRightHandlers) {
    // An event without parameters is an empty object, not a JSON null; the comparison tells the
    // two apart.
    const Row amEmpty{"AppMetrica", "level_up", json::object()};
    EventParameters dict;
    dict["a"] = 1;
    dict["b"] = std::string("x");
    EventParameters withNull;
    // The null value splits the handlers: AppMetrica stores it as JSON null, while AppsFlyer fails
    // and leaves no row.
    withNull["k"] = std::monostate{};
    struct Case {
        const char* name;
        std::function<void()> send;
        std::vector<Row> expected;
    };
    // The order inside expected matters: AppMetrica comes before AppsFlyer. The value types matter
    // too, since AppMetrica keeps the number 1 and AppsFlyer turns it into the text "1".
    const std::vector<Case> cases = {
        {"name: ap_ prefix for AppsFlyer only",
         [] { Statistic::SendEvent("level_up"); },
         {amEmpty, {"AppsFlyer", "ap_level_up", {{"ap_level_up", "1"}}}}},
        {"name already prefixed",
         [] { Statistic::SendEvent("ap_x"); },
         {{"AppMetrica", "ap_x", json::object()}, {"AppsFlyer", "ap_x", {{"ap_x", "1"}}}}},
        {"name with both types: no prefix",
         [] {
             // Naming both types reaches the same handlers as giving no filter, yet the explicit
             // list turns the ap_ prefix off.
             Statistic::SendEvent("level_up", {Type::AppMetrica, Type::AppsFlyer});
         },
         {amEmpty, {"AppsFlyer", "level_up", {{"level_up", "1"}}}}},
        {"name filtered to AppsFlyer",
         [] { Statistic::SendEvent("fs_visit", {Type::AppsFlyer}); },
         {{"AppsFlyer", "fs_visit", {{"fs_visit", "1"}}}}},
        {"group and name, all",
         [] { Statistic::SendEvent("progress", "progress_load_level"); },
         {{"AppMetrica", "progress", {{"progress_load_level", 1}}},
          {"AppsFlyer", "progress", {{"progress_load_level", "1"}}}}},
        {"group and name filtered to AppMetrica",
         [] { Statistic::SendEvent("progress", "progress_load_level", {Type::AppMetrica}); },
         {{"AppMetrica", "progress", {{"progress_load_level", 1}}}}},
        {"group and dictionary, all",
         [&] { Statistic::SendEvent("progress", dict); },
         {{"AppMetrica", "progress", {{"a", 1}, {"b", "x"}}}, {"AppsFlyer", "progress", {{"a", "1"}, {"b", "x"}}}}},
        {"group and dictionary filtered to AppsFlyer",
         [&] { Statistic::SendEvent("progress", dict, {Type::AppsFlyer}); },
         {{"AppsFlyer", "progress", {{"a", "1"}, {"b", "x"}}}}},
        {"empty dictionary",
         [] { Statistic::SendEvent("progress", EventParameters{}); },
         {{"AppMetrica", "progress", json::object()}, {"AppsFlyer", "progress", json::object()}}},
        {"empty filter: name", [] { Statistic::SendEvent("x", std::vector<Type>{}); }, {}},
        {"empty filter: group and name", [] { Statistic::SendEvent("g", "n", std::vector<Type>{}); }, {}},
        {"a failing handler does not stop the others",
         [&] { Statistic::SendEvent("progress", withNull); },
         {{"AppMetrica", "progress", {{"k", nullptr}}}}},
    };
    // The cases share one outbox, so NewRows has to run once after each send; a skipped call would
    // push its rows into the next case.
    for (const Case& c : cases) {
        c.send();
        EXPECT_EQ(NewRows(), c.expected) << c.name;
    }
    EXPECT_EQ(dict.size(), 2u) << "the caller's dictionary is left as it was";
}

TEST_F(StatisticFixture, Statistic_RegistersAppMetricaThenAppsFlyerAndStartsTheAttributionClient) {
    const auto& handlers = Statistic::Handlers();
    ASSERT_EQ(handlers.size(), 2u);
    EXPECT_EQ(handlers[0]->GetType(), Type::AppMetrica);
    EXPECT_EQ(handlers[1]->GetType(), Type::AppsFlyer);
    AnalyticsClient& client = AnalyticsBackend::Current()->appsFlyer();
    EXPECT_TRUE(client.started());
    EXPECT_TRUE(client.debug());
    EXPECT_EQ(client.callbackObjectName(), AppsFlyerHandler::kCallbackObjectName);
}

TEST_F(StatisticFixture, Statistic_UnknownTypeWarnsAndASecondRegistrationDoublesEvents) {
    engine::ScopedLogCapture log;
    // The unknown type is passed over with a warning and the rest of the list is still handled.
    // Initialize adds to the fixture's two handlers, which makes three.
    Statistic::Initialize({static_cast<Type>(7), Type::AppMetrica});
    EXPECT_TRUE(log.Contains("Statistic network 7 not implemented yet", engine::LogLevel::Warning));
    ASSERT_EQ(Statistic::Handlers().size(), 3u);
    // Sets the baseline, so that the count below covers the next send alone.
    NewRows();
    Statistic::SendEvent("progress", "progress_level_passed", {Type::AppMetrica});
    // Two AppMetrica handlers write one row each; the filter keeps AppsFlyer out.
    EXPECT_EQ(NewRows().size(), 2u);
}

TEST(Statistic, RegistersItsAuthoredFields) {
    statistics::RegisterStatisticsTypes();
    const engine::TypeInfo* info = engine::TypeRegistry::Global().Find("Statistic");
    ASSERT_NE(info, nullptr);
    // Fields are looked up by text, so renaming a registered one shows up here and not at build
    // time.
    for (const char* field : {"appMetrica", "appsFlyer", "appsFlyerDevKey"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}

TEST(Statistic, AFreshRuntimeHasNoHandlersAndItsEventsReachNothing) {
    {
        // The inner scope ends this runtime before the next one starts, so the handler list can be
        // read with a runtime, with none, and with a new one.
        engine::testing::TestRuntime earlier;
        Statistic::Initialize({Type::AppMetrica});
        ASSERT_EQ(Statistic::Handlers().size(), 1u);
    }
    EXPECT_TRUE(Statistic::Handlers().empty()) << "no runtime, no handlers";
    engine::testing::TestRuntime rt;
    EXPECT_TRUE(Statistic::Handlers().empty()) << "the earlier runtime's handlers went with it";
    // With no handler registered, both overloads return quietly and write no row.
    Statistic::SendEvent("progress", "progress_load_level");
    Statistic::SendEvent("lonely");
    EXPECT_TRUE(OutboxRows(AnalyticsBackend::Current()->outbox()).empty());
}

class VisitFixture : public StatisticFixture {
protected:
    VisitFixture() { engine::InputSystem::Of(rt.runtime()).SetSource(&input); }
    // One focus change delivered by the runtime's input phase.
    void Focus(bool focused) {
        // The event carries the current frame number and needs the frame run below to be
        // delivered.
        input.Focus(rt.runtime().time().frameCount, focused);
        rt.Frames(1);
    }
    std::vector<Row> Visits() {
        std::vector<Row> rows = NewRows();
        // The content of each row is checked here, so callers need only count them.
        for (const Row& row : rows) EXPECT_EQ(row, (Row{"AppsFlyer", "fs_visit", {{"fs_visit", "1"}}}));
        return rows;
    }
    engine::SettingsStore& store() { return engine::SettingsStore::Of(rt.runtime()); }

    engine::ScriptedInput input;
};

TEST_F(VisitFixture, Statistic_VisitGoesOutOnFocusGainOncePerTwentyMinutes) {
    Focus(false);
    EXPECT_TRUE(Visits().empty()) << "losing focus sends nothing";
    Focus(true);
    EXPECT_EQ(Visits().size(), 1u) << "first focus gain after install";
    const std::int32_t first = base_module::Storage::GetInt("fs_visit", 0);
    EXPECT_EQ(first, static_cast<std::int32_t>(clock.UnixSeconds()));
    EXPECT_TRUE(store().HasUnsavedChanges()) << "the stamp waits for the next save";

    // The window is strict: at exactly 1200 seconds nothing is sent, and one second more sends.
    clock.Advance(1200);
    Focus(true);
    EXPECT_TRUE(Visits().empty());
    EXPECT_EQ(base_module::Storage::GetInt("fs_visit", 0), first) << "a silent focus gain keeps the stamp";

    clock.Advance(1);
    Focus(false);
    Focus(true);
    EXPECT_EQ(Visits().size(), 1u);
    // The stamp moves to the time of the second visit, 1200 + 1 seconds after the first.
    EXPECT_EQ(base_module::Storage::GetInt("fs_visit", 0), first + 1201);

    // No time passes here. Without a stamp, the next focus gain counts as the first one.
    base_module::Storage::Clear();
    Focus(true);
    EXPECT_EQ(Visits().size(), 1u) << "a cleared store sends again";
}

TEST_F(VisitFixture, Statistic_VisitWindowHoldsAfter2038) {
    // Seen as signed 32-bit values, k2038 - 600 is 2147483048 and k2038 + 600 is -2147483048.
    // Their difference modulo 2^32 is still 1200, so the age of a stamp survives the wrap.
    constexpr double k2038 = 2147483648.0;  // the first second a signed 32-bit count cannot hold
    struct Case {
        const char* name;
        double stampedAt, now;
        bool sends;
    };
    // In the 2106 case the two times are -10 and 1191 as 32-bit values, 1201 apart. The future
    // stamp is 4000 seconds ahead of the clock, so its age is negative and nothing goes out.
    const Case cases[] = {
        {"1200 s across the wrap", k2038 - 600, k2038 + 600, false},
        {"1201 s across the wrap", k2038 - 600, k2038 + 601, true},
        {"1200 s after it", k2038 + 5000, k2038 + 6200, false},
        {"1201 s after it", k2038 + 5000, k2038 + 6201, true},
        {"a stamp in the future after it", k2038 + 9000, k2038 + 5000, false},
        {"1201 s across the second wrap (2106)", 2 * k2038 - 10, 2 * k2038 + 1191, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is assigned, not advanced, because the future-stamp case has to move it
        // backwards.
        clock.unix = c.stampedAt;
        // Drops the previous case's stamp; otherwise the first focus gain could fall inside its
        // window and the assertion below would fail.
        base_module::Storage::Clear();
        Focus(true);
        ASSERT_EQ(Visits().size(), 1u) << "the first focus gain sends and stamps";
        clock.unix = c.now;
        Focus(false);
        Focus(true);
        EXPECT_EQ(Visits().size(), c.sends ? 1u : 0u);
        // A visit that is sent restamps with the new time; one held back must leave the old stamp
        // alone.
        EXPECT_EQ(base_module::Storage::GetInt("fs_visit", 0),
                  base_module::Utils::ToUnixStamp(static_cast<std::int64_t>(c.sends ? c.now : c.stampedAt)));
    }
}

TEST_F(VisitFixture, Statistic_StampInTheFutureHoldsTheVisitBack) {
    // Writes the key the visit logic reads, 5000 seconds ahead. After 6200 seconds the stamp is
    // 1200 old and still holds; at 6201 it is 1201 old and the visit goes out.
    store().SetInt("fs_visit", static_cast<std::int32_t>(clock.UnixSeconds() + 5000));
    Focus(true);
    clock.Advance(6200);
    Focus(true);
    EXPECT_TRUE(Visits().empty());
    clock.Advance(1);
    Focus(true);
    EXPECT_EQ(Visits().size(), 1u);
}

}  // namespace
}  // namespace statistics::testing
