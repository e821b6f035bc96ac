#pragma once
// SilentAudioBackend: the back end of headless runs. It opens no device and plays
// nothing, but hands out ids so the Audio service behaves as it does with sound.
//
//   audio.Install(std::make_unique<SilentAudioBackend>());
#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
public:
    int Load(const std::filesystem::path&, const AssetReader&) override { return _loaded++; }
    void Play(int, AudioGroup, float) override {}
    void Loop(int) override {}
    void SetMusicVolume(float) override {}
    void SetPaused(AudioGroup, bool) override {}
    void StopAll() override {}

private:
    int _loaded = 0;
};

}  // namespace engine
