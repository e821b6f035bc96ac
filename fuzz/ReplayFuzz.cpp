// The replay reader on one recording's text, then every event it holds played out.
#include "engine/input/InputRecording.h"
#include "fuzz/FuzzRuntime.h"

#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto replay = engine::ReplayInput::Read(fuzz::Text(data, size), "fuzz.rec");
    if (!replay) return 0;
    std::vector<engine::InputEvent> events;
    replay->Poll(std::numeric_limits<std::int64_t>::max(), events);
    return 0;
}
