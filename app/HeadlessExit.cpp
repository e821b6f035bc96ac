#include "app/HeadlessExit.h"

#include "engine/platform/SettingsStore.h"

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

int ExitHeadlessRun(engine::Runtime& runtime, int code) {
    if (auto* store = runtime.FindService<engine::SettingsStore>(); store && store->HasUnsavedChanges()) store->Save();
#if defined(SHEEP_FULL_TEARDOWN)
    return code;
#else
    std::fflush(nullptr);
    std::_Exit(code);
#endif
}

}  // namespace app
