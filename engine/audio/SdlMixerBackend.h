#pragma once
// SdlMixerBackend: sounds through SDL2_mixer on the default audio device. Open() loads
// the mixer (MixerLibrary), starts SDL's audio subsystem and opens it; it fails (null, logged) without a device, and the
// caller then stays silent. The whole mix passes a PeakLimiter, so it never clips.
// SDL_AUDIODRIVER=disk writes the mix to SDL_DISKAUDIOFILE.
//
//   std::unique_ptr<AudioBackend> backend = SdlMixerBackend::Open();
//   if (!backend) backend = std::make_unique<SilentAudioBackend>();
#include "engine/audio/AudioBackend.h"
#include "engine/audio/PeakLimiter.h"

#include <memory>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;
struct SdlLibrary;

class SdlMixerBackend final : public AudioBackend {
public:
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    int Load(const std::filesystem::path& file, const AssetReader& reader) override;
    void Play(int sound, AudioGroup group, float volume) override;
    void Loop(int sound) override;
    void SetMusicVolume(float volume) override;
    void SetPaused(AudioGroup group, bool paused) override;
    void StopAll() override;

private:
    SdlMixerBackend(const SdlLibrary& sdl, const MixerLibrary& mix, int sampleRate)
        : _sdl(sdl), _mix(mix), _limiter(sampleRate) {}
    /// The mixer's post-mix hook: the whole mix, on the audio thread.
    static void LimitMix(void* backend, unsigned char* stream, int bytes);

    const SdlLibrary& _sdl;
    const MixerLibrary& _mix;
    PeakLimiter _limiter;  ///< touched on the audio thread only
    std::vector<Mix_Chunk*> _chunks;
    float _musicVolume = 1.0f;
};

}  // namespace engine
