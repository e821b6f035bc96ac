#pragma once
// AudioBackend: what the Audio service asks of a sound device. Sounds are loaded once
// and then named by the id Load returns. Implementations: SDL2_mixer (SdlMixerBackend)
// and the silent back end of headless runs (SilentAudioBackend).
//
//   int id = backend.Load(root / "sounds/dash.wav", reader);   // -1: not loaded (logged)
//   backend.Play(id, AudioGroup::Game, 1.0f);
#include "engine/platform/AssetReader.h"

#include <filesystem>

namespace engine {

/// Which sounds pause together: game effects stop with game time, the interface keeps
/// clicking in a paused game, and the music loop has its own volume.
enum class AudioGroup { Music, Interface, Game };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// Loads a sound file read through `reader` (the asset database's).
    virtual int Load(const std::filesystem::path& file, const AssetReader& reader) = 0;
    /// Plays a loaded effect once; `volume` 0..1.
    virtual void Play(int sound, AudioGroup group, float volume) = 0;
    /// Loops `sound` as the music, replacing the one playing; -1 stops the music.
    virtual void Loop(int sound) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void SetPaused(AudioGroup group, bool paused) = 0;
    /// Silences every effect and the music at once.
    virtual void StopAll() = 0;
};

}  // namespace engine
