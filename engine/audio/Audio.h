#pragma once
// Audio: the runtime's sound service. Effects and music loops are named by their file
// under assets/sounds/ without ".wav"; each file is loaded on its first use. Game
// effects and the music pause while game time stands still, the music drops while time
// runs slow, and nothing plays while disabled (the player's sound switch) or suspended
// (the app in the background). The device opens on the first sound; headless, never.
// A window holds the device until its first frame is shown: opening one can take as
// long as the rest of the start (drivers are probed), and nothing is heard before then.
//
//   Audio& audio = Audio::Of(runtime);     // a component, holding no runtime: Audio::Current()
//   audio.PlayMusic("music_match");
//   audio.PlayEffect("horn_hit");
//   audio.PlayEffect("click", AudioGroup::Interface);
#include "engine/audio/AudioBackend.h"
#include "engine/core/FrameHook.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class Audio final : public FrameHook {
public:
    /// Loudness of the music loop under the effects, 0..1.
    static constexpr float kMusicVolume = 0.25f;
    /// Every effect's loudness before its own volume: each file peaks near full scale,
    /// and a bite, a death and a star often meet, so the mix leaves them room.
    static constexpr float kEffectVolume = 0.5f;
    /// Share of kMusicVolume left while game time runs slower than real time.
    static constexpr float kSlowMotionMusicShare = 0.35f;

    explicit Audio(Runtime& runtime);
    ~Audio() override;
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    /// The runtime's audio, made on first use.
    static Audio& Of(Runtime& runtime);
    /// The current runtime's audio, for a caller that holds no runtime; null without one.
    static Audio* Current();

    void PlayEffect(std::string_view name, AudioGroup group = AudioGroup::Game, float volume = 1.0f);
    /// Loops `name` as the music; the loop already playing goes on undisturbed. "" stops it.
    void PlayMusic(std::string_view name);
    /// Off silences everything at once; on brings the music back.
    void SetEnabled(bool enabled);
    bool Enabled() const { return _enabled; }
    /// While suspended every sound holds where it is.
    void SetSuspended(bool suspended);

    /// While held, no device opens: effects asked for are dropped, the music waits.
    void HoldDevice() { _deviceHeld = true; }
    /// Lets the device open, at once when music waits for it.
    void ReleaseDevice();

    /// Replaces the back end (tests; the device otherwise opens on first use); the music
    /// playing carries over.
    void Install(std::unique_ptr<AudioBackend> backend);

    /// Follows the game time scale once a frame.
    void RunPhase(FramePhase phase) override;

private:
    AudioBackend& Backend();
    bool DeviceWaits() const { return _deviceHeld && !_backend; }
    int SoundId(std::string_view name);
    void Apply();

    Runtime& _runtime;
    ScopedFrameHook _hook;
    std::unique_ptr<AudioBackend> _backend;
    std::unordered_map<std::string, int> _sounds;
    std::string _music;
    bool _enabled = true;
    bool _suspended = false;
    bool _deviceHeld = false;
    float _timeScale = 1.0f;
    // What the back end was last told, so a frame changes it only on a change.
    bool _gamePaused = false;
    bool _interfacePaused = false;
    float _musicVolume = -1.0f;
};

}  // namespace engine
