#pragma once
// The --replay file of a run, loaded once for every runner: nullopt with `failed` false
// when no replay was asked for; with `failed` true the one-line error is already printed.
#include "app/Options.h"
#include "engine/input/InputRecording.h"

#include <optional>

namespace app {

std::optional<engine::ReplayInput> LoadReplay(const Options& options, bool& failed);

}  // namespace app
