#include "app/HeadlessExit.h"

#include "app/RunSetup.h"
#include "engine/core/Log.h"
#include "engine/platform/SqliteDatabase.h"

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
    for (const engine::SqliteError& failure : engine::CheckpointOpenDatabases())
        engine::Log::Warning("store", "{}; its last commits stay in its journal", failure.Text());
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

}  // namespace app
