// A crash report's reader on one file's text, then what --replay-crash takes from it:
// its settings lines and its recording.
#include "app/SettingsDump.h"
#include "engine/crash/CrashReport.h"
#include "engine/input/InputRecording.h"
#include "fuzz/FuzzRuntime.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Result<engine::CrashReport> report =
        engine::CrashReport::Parse(fuzz::Text(data, size), "fuzz.report");
    if (!report) return 0;
    engine::SettingsTable settings;
    for (const std::string& line : report->settings) (void)app::ReadSettingLine(line, settings);
    (void)engine::ReplayInput::Read(report->recording, "fuzz.report");
    return 0;
}
