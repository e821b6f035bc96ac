#pragma once
// SdlLogSink: engine log lines through SDL's log (SDL_LogMessage), which on Android is
// the system log (`adb logcat`) and elsewhere SDL's own output. A phone build sets it as
// the log's sink, since a phone's stderr goes nowhere:
//
//   engine::Log::SetSink(engine::SdlLogSink);
#include "engine/core/Log.h"

#include <string_view>

namespace engine {

void SdlLogSink(LogLevel level, std::string_view module, std::string_view text);

}  // namespace engine
