/*
 * Loads the replay file if one was given; `failed` is cleared first, so true means that this call
 * printed an error.
 */
#include "app/ReplayFile.h"

#include <cstdio>

namespace app {

std::optional<engine::ReplayInput> LoadReplay(const Options& options, bool& failed) {
    failed = false;
    if (options.replay.empty()) return std::nullopt;
    std::string error;
    auto replay = engine::ReplayInput::Load(options.replay, error);
    if (!replay) {
        std::fprintf(stderr, "sheep: %s\n", error.c_str());
        failed = true;
    }
    return replay;
}

}  // namespace app
