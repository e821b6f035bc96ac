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
#include "engine/core/Result.h"
#include "engine/input/Input.h"

#include <cstdint>
#include <filesystem>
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
    /// Written whole or not at all (ReplaceFile): a failed save leaves the old file.
    Result<> Save(const std::filesystem::path& file, std::int64_t frameCount) const;
    const std::vector<RecordedEvent>& events() const { return _events; }

private:
    InputSource* _source;
    std::vector<RecordedEvent> _events;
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
    std::int64_t frameCount() const { return _frameCount; }

private:
    std::vector<RecordedEvent> _events;
    std::size_t _next = 0;
    std::int64_t _frameCount = 0;
};

}  // namespace engine
