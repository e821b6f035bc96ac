#pragma once
// Recording and replaying the input stream, so a recorded match replays the same.
//
//   RecordingInput recorder(&liveSource);          // records what the source gives
//   InputSystem::Of(runtime).SetSource(&recorder);
//   ... run ...
//   if (const Result<> saved = recorder.Save("match.rec", runtime.time().frameCount); !saved) ...
//
//   auto replay = ReplayInput::Load("match.rec");   // a failure names the file and line
//   InputSystem::Of(runtime).SetSource(&*replay);  run replay->frameCount() frames
//
// File: a text header line "sheep-input 1", "frames N", then one line per event:
// "<frame> <type> <finger> <x> <y> <focused>", floats written so they read back exactly.
// A run on the real clock also writes "<frame> t <seconds>" after each frame: the time
// it stepped, which a replay steps again (a run on the fixed step writes none).
// The recorder keeps those lines as it goes, in a ChunkedText: the run's input is in
// memory at all times (a crash report writes it out), allocating once a chunk fills.
#include "engine/core/ChunkedText.h"
#include "engine/core/Result.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct RecordedEvent {
    std::int64_t frame;
    InputEvent event;
};

class RecordingInput : public InputSource {
public:
    /// `source` may be null: a run without input records no events, only its length.
    explicit RecordingInput(InputSource* source) : _source(source) {}
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    /// Frame `frame` stepped `seconds` (unscaled, as the runtime took them).
    void RecordFrameTime(std::int64_t frame, float seconds);
    /// Written whole or not at all (ReplaceFile): a failed save leaves the old file. A
    /// run whose input outgrew the recorder's chunks fails too, after writing what it kept.
    Result<> Save(const std::filesystem::path& file, std::int64_t frameCount) const;
    /// The event lines so far (the file's lines after its header).
    const ChunkedText& text() const { return _text; }
    std::size_t eventCount() const { return _eventCount; }

private:
    InputSource* _source;
    ChunkedText _text;
    std::size_t _eventCount = 0;
};

class ReplayInput : public InputSource {
public:
    /// A recording larger than this is refused (bytes; an hour of play at an event a
    /// frame is about 7 MB).
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    /// The recording in `file`: a regular file (a pipe or a device could block or never
    /// end) of at most kMaxFileBytes; else the failure names the file (and the line).
    static Result<ReplayInput> Load(const std::filesystem::path& file);
    /// The same from the file's text; `name` names it in the failure.
    static Result<ReplayInput> Read(std::string_view text, const std::string& name);
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    /// The seconds frame `frame` stepped in the recorded run, if it ran on the real clock.
    /// Asked frame by frame, in order.
    std::optional<float> FrameTime(std::int64_t frame);
    std::int64_t frameCount() const { return _frameCount; }

private:
    std::vector<RecordedEvent> _events;
    std::size_t _next = 0;
    std::vector<std::pair<std::int64_t, float>> _frameTimes;
    std::size_t _nextTime = 0;
    std::int64_t _frameCount = 0;
};

}  // namespace engine
