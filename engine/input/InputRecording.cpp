/*
 * Records input as lines of text and plays such text back. RecordingInput wraps another source,
 * passes its events through and appends a line for each; Save puts a header in front and writes
 * the file. ReplayInput::Read checks the whole text and splits it into events and frame times,
 * both in frame order. Poll and FrameTime then walk those two lists with separate cursors that
 * only move forward, so a replay must ask for frames in ascending order.
 */
#include "engine/input/InputRecording.h"

#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <sstream>

namespace engine {

void RecordingInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    if (!_source) return;
    // The caller's list may already hold events; only those this source appends are recorded.
    const std::size_t first = out.size();
    _source->Poll(frame, out);
    for (std::size_t i = first; i < out.size(); ++i) {
        const InputEvent& e = out[i];
        // %.9g: nine significant digits read back to the very same float. Formatted on
        // the stack: a frame's events allocate nothing.
        char line[128];
        // The returned size is that of the full text even when it was cut to fit, hence the min
        // before the view is made.
        const auto written = fmt::format_to_n(line, sizeof line, "{} {} {} {:.9g} {:.9g} {}\n", frame, int(e.type),
                                              e.fingerId, e.position.x, e.position.y, e.focused ? 1 : 0);
        if (_text.Append(std::string_view(line, std::min(written.size, sizeof line)))) ++_eventCount;
    }
}

void RecordingInput::RecordFrameTime(std::int64_t frame, float seconds) {
    char line[64];
    const auto written = fmt::format_to_n(line, sizeof line, "{} t {:.9g}\n", frame, seconds);
    _text.Append(std::string_view(line, std::min(written.size, sizeof line)));
}

Result<> RecordingInput::Save(const std::filesystem::path& file, std::int64_t frameCount) const {
    std::string text = fmt::format("sheep-input 1\nframes {}\n", frameCount);
    text.reserve(text.size() + _text.Size());
    for (std::size_t i = 0; i < _text.ChunkCount(); ++i) text += _text.Chunk(i);
    if (!ReplaceFile(file, text)) return Failure(fmt::format("{}: cannot write the recording", file.string()));
    // Tested after the write, so the shortened recording is on disk although the caller gets a
    // failure.
    if (_text.truncated())
        return Failure(fmt::format("{}: the run's input outgrew what is kept in memory; the recording stops early",
                                   file.string()));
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
    // Shared by both kinds of line, so events and frame times must be in order among each other
    // too.
    std::int64_t lastFrame = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.empty()) continue;
        std::istringstream fields(line);
        // An event line holds only numbers, so " t " marks a frame time.
        if (std::int64_t frame = 0; line.find(" t ") != std::string::npos) {
            float seconds = 0;
            // The negated comparison also refuses NaN, which a test for seconds < 0 would let
            // through.
            if (!(fields >> frame >> word >> seconds) || word != "t" || !(seconds >= 0))
                return fail("expected \"<frame> t <seconds>\"");
            // A frame has at most one time: after "5 t 0.016" a second time for frame 5 fails,
            // while events of frame 5 may still follow.
            if (frame < lastFrame || (!replay._frameTimes.empty() && frame <= replay._frameTimes.back().first))
                return fail("frames must not decrease");
            lastFrame = frame;
            replay._frameTimes.emplace_back(frame, seconds);
            continue;
        }
        RecordedEvent r{};
        int type = 0, focused = 0;
        if (!(fields >> r.frame >> type >> r.event.fingerId >> r.event.position.x >> r.event.position.y >> focused))
            return fail("expected \"<frame> <type> <finger> <x> <y> <focused>\"");
        if (type < 0 || type > int(InputEventType::Quit)) return fail("unknown event type");
        if (r.frame < 0 || r.frame < lastFrame) return fail("frames must not decrease");
        lastFrame = r.frame;
        r.event.type = InputEventType(type);
        r.event.focused = focused != 0;
        replay._events.push_back(r);
    }
    return replay;
}

// Events of frames that were not polled are delivered late instead of lost: with events at frames
// 3 and 5, Poll(4) appends the first and Poll(5) the second.
void ReplayInput::Poll(std::int64_t frame, std::vector<InputEvent>& out) {
    while (_next < _events.size() && _events[_next].frame <= frame) out.push_back(_events[_next++].event);
}

// Times of earlier frames are skipped for good. With times for frames 2 and 4, asking for 3 gives
// nullopt and leaves the cursor on 4; a match does not advance it, so asking again gives the same
// time.
std::optional<float> ReplayInput::FrameTime(std::int64_t frame) {
    while (_nextTime < _frameTimes.size() && _frameTimes[_nextTime].first < frame) ++_nextTime;
    if (_nextTime < _frameTimes.size() && _frameTimes[_nextTime].first == frame) return _frameTimes[_nextTime].second;
    return std::nullopt;
}

}  // namespace engine
