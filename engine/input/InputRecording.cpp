#include "engine/input/InputRecording.h"

#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <iterator>
#include <sstream>

namespace engine {

void RecordingInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    if (!_source) return;
    const std::size_t first = out.size();
    _source->Poll(frame, out);
    for (std::size_t i = first; i < out.size(); ++i) _events.push_back({frame, out[i]});
}

Result<> RecordingInput::Save(const std::filesystem::path& file, std::int64_t frameCount) const {
    std::string text = fmt::format("sheep-input 1\nframes {}\n", frameCount);
    for (const RecordedEvent& r : _events) {
        // %.9g: nine significant digits read back to the very same float.
        fmt::format_to(std::back_inserter(text), "{} {} {} {:.9g} {:.9g} {}\n", r.frame, int(r.event.type),
                       r.event.fingerId, r.event.position.x, r.event.position.y, r.event.focused ? 1 : 0);
    }
    if (!ReplaceFile(file, text)) return Failure(fmt::format("{}: cannot write the recording", file.string()));
    return {};
}

Result<ReplayInput> ReplayInput::Load(const std::filesystem::path& file) {
    const Result<std::string, FileReadError> text = ReadFile(file, kMaxFileBytes);
    if (!text && text.error().fault == FileReadError::Fault::TooLarge)
        return Failure(fmt::format("{}: the recording is larger than {} bytes", file.string(), kMaxFileBytes));
    if (!text) return Failure(fmt::format("{}: cannot read the recording", file.string()));
    return Read(*text, file.string());
}

Result<ReplayInput> ReplayInput::Read(std::string_view text, const std::string& name) {
    std::istringstream in{std::string(text)};
    ReplayInput replay;
    std::string line;
    int lineNumber = 0;
    auto fail = [&](const char* what) { return Failure(fmt::format("{}:{}: {}", name, lineNumber, what)); };
    if (!std::getline(in, line) || (++lineNumber, line != "sheep-input 1"))
        return fail("not an input recording (expected \"sheep-input 1\")");
    std::string word;
    if (!std::getline(in, line)) return fail("missing \"frames N\"");
    ++lineNumber;
    {
        std::istringstream fields(line);
        if (!(fields >> word >> replay._frameCount) || word != "frames" || replay._frameCount < 0)
            return fail("expected \"frames N\"");
    }
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        RecordedEvent r{};
        int type = 0, focused = 0;
        if (!(fields >> r.frame >> type >> r.event.fingerId >> r.event.position.x >> r.event.position.y >> focused))
            return fail("expected \"<frame> <type> <finger> <x> <y> <focused>\"");
        if (type < 0 || type > int(InputEventType::Quit)) return fail("unknown event type");
        if (r.frame < 0 || (!replay._events.empty() && r.frame < replay._events.back().frame))
            return fail("frames must not decrease");
        r.event.type = InputEventType(type);
        r.event.focused = focused != 0;
        replay._events.push_back(r);
    }
    return replay;
}

void ReplayInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    while (_next < _events.size() && _events[_next].frame <= frame) out.push_back(_events[_next++].event);
}

}  // namespace engine
