#pragma once
// RecordingAudioBackend: an audio back end that plays nothing and remembers what the
// service asked of it, for tests.
//
//   auto& backend = RecordingAudioBackend::InstallInto(Audio::Of(runtime));
//   ... EXPECT_EQ(backend.played.back(), "click.wav");
#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

class RecordingAudioBackend final : public AudioBackend {
public:
    static RecordingAudioBackend& InstallInto(Audio& audio) {
        auto owned = std::make_unique<RecordingAudioBackend>();
        RecordingAudioBackend& backend = *owned;
        audio.Install(std::move(owned));
        return backend;
    }

    int Load(const std::filesystem::path& file, const AssetReader&) override {
        loaded.push_back(file.filename().string());
        return static_cast<int>(loaded.size()) - 1;
    }
    void Play(int sound, AudioGroup, float) override { played.push_back(loaded[static_cast<std::size_t>(sound)]); }
    void Loop(int sound) override { looping = sound; }
    void SetMusicVolume(float volume) override { musicVolume = volume; }
    void SetPaused(AudioGroup group, bool paused) override { this->paused[static_cast<int>(group)] = paused; }
    void StopAll() override {
        ++stops;
        looping = -1;
    }
    /// The file of the music loop playing, "" when none.
    std::string Looping() const { return looping < 0 ? "" : loaded[static_cast<std::size_t>(looping)]; }

    std::vector<std::string> loaded;
    std::vector<std::string> played;
    int looping = -1;
    float musicVolume = 0.0f;
    bool paused[3] = {false, false, false};
    int stops = 0;
};

}  // namespace engine::testing
