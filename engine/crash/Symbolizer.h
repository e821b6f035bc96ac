#pragma once
// SymbolizeFrames: function and source line of crash report frames, from the modules'
// own symbols through llvm-symbolizer or addr2line (the first found on PATH), one run
// per module. The module path and offsets go to the tool as arguments, never through a
// shell, so a report's text cannot make it run anything else.
//
//   auto names = SymbolizeFrames(report.backtrace);   // "" where nothing was found
#include "engine/crash/CrashReport.h"

#include <string>
#include <vector>

namespace engine {

/// One entry per frame: "Function() at file.cpp:12", "Function()", or "" (no tool, no
/// such file, no symbol).
std::vector<std::string> SymbolizeFrames(const std::vector<CrashFrame>& frames);

}  // namespace engine
