#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/MixerLibrary.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlLibrary.h"

#include <algorithm>

namespace engine {

namespace {

constexpr int kFrequency = 44100;   // Hz
constexpr int kChunkFrames = 1024;  // ~23 ms a mix: short enough for a hit to feel instant

// Channel 0 loops the music; interface and game effects have channels of their own, so
// pausing the game leaves clicks audible.
constexpr int kMusicChannel = 0;
constexpr int kFirstInterface = 1, kLastInterface = 2;
// Ten game effects and two interface effects can sound at once.
constexpr int kFirstGame = 3, kLastGame = 12;

struct ChannelRange {
    int first;
    int last;
};

ChannelRange RangeOf(AudioGroup group) {
    switch (group) {
        case AudioGroup::Music: return {kMusicChannel, kMusicChannel};
        case AudioGroup::Interface: return {kFirstInterface, kLastInterface};
        case AudioGroup::Game: break;
    }
    return {kFirstGame, kLastGame};
}

// Scales 0..1 to the mixer's integer range, whose maximum is 128: 0.45 gives 57.6, cut to 57.
// Values outside 0..1 are clamped first.
int MixVolume(float volume) { return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    const MixerLibrary* mix = MixerLibrary::Get();
    if (!mix) {
        Log::Warning(LogTag::Audio, "{}: the game stays silent", MixerLibrary::LoadError());
        return nullptr;
    }
    // SDL2_mixer stands on SDL2, so once the mixer is loaded SDL is too.
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) {
        Log::Warning(LogTag::Audio, "{}: the game stays silent", SdlLibrary::LoadError());
        return nullptr;
    }
    if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(LogTag::Audio, "no audio device ({}): the game stays silent", sdl->GetError());
        return nullptr;
    }
    if (mix->OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkFrames) != 0) {
        Log::Warning(LogTag::Audio, "cannot open the mixer ({}): the game stays silent", sdl->GetError());
        sdl->QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kLastGame + 1);
    mix->ReserveChannels(kLastGame + 1);  // every channel is picked by its group, never at random
    mix->GroupChannels(kFirstInterface, kLastInterface, static_cast<int>(AudioGroup::Interface));
    mix->GroupChannels(kFirstGame, kLastGame, static_cast<int>(AudioGroup::Game));
    Log::Info(LogTag::Audio, "mixer open on '{}'", sdl->GetCurrentAudioDriver());
    std::unique_ptr<SdlMixerBackend> backend(new SdlMixerBackend(*sdl, *mix, kFrequency));
    mix->SetPostMix(&SdlMixerBackend::LimitMix, backend.get());
    return backend;
}

void SdlMixerBackend::LimitMix(void* backend, unsigned char* stream, int bytes) {
    // MIX_DEFAULT_FORMAT is signed 16-bit in the machine's order, two channels.
    auto* self = static_cast<SdlMixerBackend*>(backend);
    self->_limiter.Process(reinterpret_cast<std::int16_t*>(stream), static_cast<std::size_t>(bytes) / 2, 2);
}

SdlMixerBackend::~SdlMixerBackend() {
    _mix.SetPostMix(nullptr, nullptr);
    _mix.HaltChannel(-1);
    for (Mix_Chunk* chunk : _chunks) _mix.FreeChunk(chunk);
    _mix.CloseAudio();
    _sdl.QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::Load(const std::filesystem::path& file, const AssetReader& reader) {
    const Result<std::string> bytes = reader.Read(file);
    if (!bytes) {
        Log::Warning(LogTag::Audio, "cannot load '{}': {}", file.string(), bytes.error());
        return -1;
    }
    // The mixer decodes the bytes into a chunk of its own; the stream is closed after.
    Mix_Chunk* chunk = _mix.LoadWAV_RW(_sdl.RWFromConstMem(bytes->data(), int(bytes->size())), 1);
    if (!chunk) {
        Log::Warning(LogTag::Audio, "cannot load '{}': {}", file.string(), _sdl.GetError());
        return -1;
    }
    _chunks.push_back(chunk);
    return static_cast<int>(_chunks.size()) - 1;
}

void SdlMixerBackend::Play(int sound, AudioGroup group, float volume) {
    // Load's -1 for a sound that failed ends here, so callers can pass ids on unchecked.
    if (sound < 0 || sound >= static_cast<int>(_chunks.size())) return;
    const int tag = static_cast<int>(group);
    int channel = _mix.GroupAvailable(tag);
    // Every channel busy: the oldest effect gives way to the new one.
    if (channel < 0) channel = _mix.GroupOldest(tag);
    if (channel < 0) return;
    // Volume belongs to the channel and outlasts the sound, so it is set for each effect, or the
    // previous one's would carry over.
    _mix.Volume(channel, MixVolume(volume));
    _mix.PlayChannel(channel, _chunks[static_cast<std::size_t>(sound)], 0);
}

void SdlMixerBackend::Loop(int sound) {
    // Halting comes before the id check, which is how -1 stops the music.
    _mix.HaltChannel(kMusicChannel);
    if (sound < 0 || sound >= static_cast<int>(_chunks.size())) return;
    _mix.Volume(kMusicChannel, MixVolume(_musicVolume));
    // A loop count of -1 repeats without end, where the 0 in Play means once through.
    _mix.PlayChannel(kMusicChannel, _chunks[static_cast<std::size_t>(sound)], -1);
}

void SdlMixerBackend::SetMusicVolume(float volume) {
    // Remembered so that Loop can set it again for the next piece.
    _musicVolume = volume;
    _mix.Volume(kMusicChannel, MixVolume(volume));
}

void SdlMixerBackend::SetPaused(AudioGroup group, bool paused) {
    const ChannelRange range = RangeOf(group);
    for (int channel = range.first; channel <= range.last; ++channel) {
        if (paused) _mix.Pause(channel);
        else
            _mix.Resume(channel);
    }
}

// Channel -1 means all of them, music included; the chunks stay loaded, so the same ids can be
// played again.
void SdlMixerBackend::StopAll() { _mix.HaltChannel(-1); }

}  // namespace engine
