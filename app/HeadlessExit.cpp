#include "app/HeadlessExit.h"

#include "app/RunSetup.h"
#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/store/SettingsStore.h"
#include "statistics/AnalyticsBackend.h"

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#define SHEEP_FULL_TEARDOWN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SHEEP_FULL_TEARDOWN 1
#endif
#endif

namespace app {

int ExitHeadlessRun([[maybe_unused]] engine::Runtime& runtime, int code) {
#if defined(SHEEP_FULL_TEARDOWN)
    return code;
#else
    RunSetup::FlushStores(runtime);
    // Leaving without closing the stores' connections would leave this run's commits in
    // their journals, where a journal damaged before the next start would lose them.
    engine::Result<void, engine::SqliteError> merged[2];
    if (auto* store = engine::FindService<engine::SettingsStore>(runtime)) merged[0] = store->MergeJournal();
    if (auto* analytics = engine::FindService<statistics::AnalyticsBackend>(runtime)) {
        analytics->outbox().Leave();
        merged[1] = analytics->outbox().MergeJournal();
    }
    for (const auto& journal : merged)
        if (!journal)
            engine::Log::Warning(engine::LogTag::App, "{}; its last commits stay in its journal",
                                 journal.error().Text());
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

}  // namespace app
