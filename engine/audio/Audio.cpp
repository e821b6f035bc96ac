/*
 * Turns named effects and one music loop into calls on an AudioBackend that is created when first
 * needed. Effects pass the checks for the sound switch, suspension and a held device, then SoundId
 * maps the name to the back end's id. Apply compares the wanted pause states and music volume with
 * what the back end was last told and sends only the differences, once a frame and after changes
 * of state.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/SdlMixerBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Runtime.h"

namespace engine {

Audio::Audio(Runtime& runtime) : _runtime(runtime), _hook(runtime, FramePhase::Render, *this) {}

Audio& Audio::Of(Runtime& runtime) { return Service<Audio>(runtime); }

Audio* Audio::Current() { return CurrentService<Audio>(); }

Audio::~Audio() = default;

AudioBackend& Audio::Backend() {
    if (!_backend) {
        // Headless runs have no device and must never start SDL subsystems.
        if (!_runtime.config().headless) _backend = SdlMixerBackend::Open();
        if (!_backend) _backend = std::make_unique<SilentAudioBackend>();
        // Changes made while there was no back end were not sent, so the new one is brought up to
        // date here.
        Apply();
    }
    return *_backend;
}

void Audio::ReleaseDevice() {
    _deviceHeld = false;
    if (!_backend && _enabled && !_music.empty()) {
        Backend().Loop(SoundId(_music));
        Apply();
    }
}

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
    _backend = std::move(backend);
    // Ids belong to the back end that gave them, so every name must be loaded again in the new
    // one.
    _sounds.clear();
    _gamePaused = _interfacePaused = false;  // a new back end starts with everything running
    // No computed volume equals -1, so the next Apply always sends one.
    _musicVolume = -1.0f;
    // The music that was playing goes on in the new back end.
    if (_enabled && !_music.empty()) _backend->Loop(SoundId(_music));
    Apply();
}

int Audio::SoundId(std::string_view name) {
    auto it = _sounds.find(std::string(name));
    if (it != _sounds.end()) return it->second;
    const std::filesystem::path file = _runtime.config().assetRoot / "sounds" / (std::string(name) + ".wav");
    const auto* assets = FindService<AssetDatabase>(_runtime);
    const int id = Backend().Load(file, assets ? assets->reader() : *AssetDatabase::DefaultReader());
    _sounds.emplace(std::string(name), id);  // a missing file is logged once, not per play
    return id;
}

void Audio::PlayEffect(std::string_view name, AudioGroup group, float volume) {
    if (!_enabled || _suspended || DeviceWaits()) return;
    if (group == AudioGroup::Game && _timeScale <= 0.0f) return;  // the game stands still
    const int id = SoundId(name);
    Backend().Play(id, group, volume * kEffectVolume);
}

void Audio::PlayMusic(std::string_view name) {
    if (name == _music) return;
    // Stored before the checks, so music asked for while sound is off or the device is held can be
    // started later by SetEnabled or ReleaseDevice.
    _music = name;
    if (!_enabled || DeviceWaits()) return;
    Backend().Loop(_music.empty() ? -1 : SoundId(_music));
    Apply();
}

void Audio::SetEnabled(bool enabled) {
    if (enabled == _enabled) return;
    _enabled = enabled;
    // Nothing plays yet: no reason to open a device.
    if (!_backend && (!_enabled || _deviceHeld)) return;
    if (!_enabled) {
        // _music keeps its name, so switching on again knows what to loop.
        Backend().StopAll();
        return;
    }
    if (!_music.empty()) Backend().Loop(SoundId(_music));
    Apply();
}

void Audio::SetSuspended(bool suspended) {
    _suspended = suspended;
    Apply();
}

void Audio::RunPhase(FramePhase) {
    // Copied once a frame: PlayEffect and Apply use this value until the next Render phase.
    _timeScale = _runtime.time().scale;
    Apply();
}

void Audio::Apply() {
    if (!_backend) return;
    const bool gamePaused = _suspended || _timeScale <= 0.0f;
    if (gamePaused != _gamePaused) {
        _gamePaused = gamePaused;
        _backend->SetPaused(AudioGroup::Game, gamePaused);
        _backend->SetPaused(AudioGroup::Music, gamePaused);
    }
    // Time scale plays no part here, so interface sounds go on at scale 0.
    if (_suspended != _interfacePaused) {
        _interfacePaused = _suspended;
        _backend->SetPaused(AudioGroup::Interface, _suspended);
    }
    // At scale 0.5 this is 0.25 * 0.35 = 0.0875; at 1 or faster it is 0.25.
    const float musicVolume = kMusicVolume * (_timeScale < 1.0f ? kSlowMotionMusicShare : 1.0f);
    if (musicVolume != _musicVolume) {
        _musicVolume = musicVolume;
        _backend->SetMusicVolume(musicVolume);
    }
}

}  // namespace engine
