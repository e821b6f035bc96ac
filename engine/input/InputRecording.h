#pragma once
// Recording and replaying the input stream, so a recorded match replays the same.
//
//   RecordingInput recorder(&liveSource);          // records what the source gives
//   InputSystem::Of(runtime).SetSource(&recorder);
//   ... run ...
//   recorder.Save("match.rec", runtime.time().frameCount, error);
//
//   auto replay = ReplayInput::Load("match.rec", error);   // nullopt: error names file and line
//   InputSystem::Of(runtime).SetSource(&*replay);  run replay->frameCount() frames
//
// File: a text header line "sheep-input 1", "frames N", then one line per event:
// "<frame> <type> <finger> <x> <y> <focused>", floats written so they read back exactly.
#include "engine/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <string>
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
    bool Save(const std::filesystem::path& file, std::int64_t frameCount, std::string& error) const;
    const std::vector<RecordedEvent>& events() const { return _events; }

private:
    InputSource* _source;
    std::vector<RecordedEvent> _events;
};

class ReplayInput : public InputSource {
public:
    static std::optional<ReplayInput> Load(const std::filesystem::path& file, std::string& error);
    /// The same from a stream of the file's text; `name` names it in `error`.
    static std::optional<ReplayInput> Read(std::istream& in, const std::string& name, std::string& error);
    void Poll(std::int64_t frame, std::vector<InputEvent>& out) override;
    std::int64_t frameCount() const { return _frameCount; }

private:
    std::vector<RecordedEvent> _events;
    std::size_t _next = 0;
    std::int64_t _frameCount = 0;
};

}  // namespace engine
