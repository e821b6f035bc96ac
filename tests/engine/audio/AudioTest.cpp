#include "engine/audio/Audio.h"
#include "engine/core/Runtime.h"
#include "tests/support/RecordingAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using RecordingBackend = testing::RecordingAudioBackend;

RecordingBackend& InstallRecorder(Audio& audio) { return RecordingBackend::InstallInto(audio); }

struct TimeCase {
    const char* what;
    float timeScale;
    bool suspended;
    bool gamePaused;
    bool interfacePaused;
    float musicShare;  ///< of Audio::kMusicVolume
};

TEST(Audio_FollowsGameTime, PausesAndDucksByCase) {
    const TimeCase cases[] = {
        {"running", 1.0f, false, false, false, 1.0f},
        {"aiming in slow motion", 0.2f, false, false, false, Audio::kSlowMotionMusicShare},
        {"game paused", 0.0f, false, true, false, Audio::kSlowMotionMusicShare},
        {"in the background", 1.0f, true, true, true, 1.0f},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Runtime runtime({.headless = true});
        Audio& audio = Audio::Of(runtime);
        RecordingBackend& backend = InstallRecorder(audio);
        audio.PlayMusic("music_match");
        runtime.time().scale = c.timeScale;
        audio.SetSuspended(c.suspended);
        runtime.Step();
        audio.PlayEffect("horn_hit");
        audio.PlayEffect("click", AudioGroup::Interface);

        EXPECT_EQ(backend.paused[static_cast<int>(AudioGroup::Game)], c.gamePaused);
        EXPECT_EQ(backend.paused[static_cast<int>(AudioGroup::Music)], c.gamePaused);
        EXPECT_EQ(backend.paused[static_cast<int>(AudioGroup::Interface)], c.interfacePaused);
        EXPECT_FLOAT_EQ(backend.musicVolume, Audio::kMusicVolume * c.musicShare);
        // A paused game drops new game effects; clicks still sound unless in the background.
        std::vector<std::string> expected;
        if (!c.gamePaused) expected.emplace_back("horn_hit.wav");
        if (!c.interfacePaused) expected.emplace_back("click.wav");
        EXPECT_EQ(backend.played, expected);
    }
}

TEST(Audio_Switch, OffStopsEverythingAndOnBringsTheMusicBack) {
    Runtime runtime({.headless = true});
    Audio& audio = Audio::Of(runtime);
    RecordingBackend& backend = InstallRecorder(audio);
    audio.PlayMusic("music_lobby");
    audio.SetEnabled(false);
    EXPECT_EQ(backend.stops, 1);
    EXPECT_EQ(backend.looping, -1);
    audio.PlayEffect("horn_hit");
    audio.PlayMusic("music_match");  // remembered for when the switch goes on
    EXPECT_TRUE(backend.played.empty());
    audio.SetEnabled(true);
    ASSERT_GE(backend.looping, 0);
    EXPECT_EQ(backend.loaded[static_cast<std::size_t>(backend.looping)], "music_match.wav");
}

TEST(Audio_Headless, NeverStartsSdlAudio) {
    Runtime runtime({.headless = true});
    Audio::Of(runtime).PlayEffect("horn_hit");
    Audio::Of(runtime).PlayMusic("music_lobby");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// SDL's disk driver writes the mix (signed 16-bit stereo) to a file, paced by the
// wall clock, so a sleep of N ms lets N ms of sound reach the file.
class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        _file = std::filesystem::temp_directory_path() /
                ("sheep_audio_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", _file.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(_file); }

    static void Wait(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }
    std::uintmax_t BytesWritten() const {
        return std::filesystem::exists(_file) ? std::filesystem::file_size(_file) : 0;
    }
    /// Whether any sample from byte `from` on is not zero.
    bool AudibleFrom(std::uintmax_t from) const {
        std::ifstream in(_file, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (char b : bytes)
            if (b != 0) return true;
        return false;
    }

    std::filesystem::path _file;
};

TEST_F(DiskAudio, HornHitIsHeardWithin200Milliseconds) {
    {
        Runtime runtime({.headless = false});
        Audio& audio = Audio::Of(runtime);
        audio.PlayEffect("horn_hit");
        Wait(200);
    }  // the runtime closes the device: the file is complete
    EXPECT_TRUE(AudibleFrom(0));
}

// A window shows its first frame before the device opens; the music chosen meanwhile
// starts as soon as the device is let open.
TEST_F(DiskAudio, HeldDeviceOpensOnReleaseWithTheMusicThatWaited) {
    {
        Runtime runtime({.headless = false});
        Audio& audio = Audio::Of(runtime);
        audio.HoldDevice();
        audio.PlayMusic("music_lobby");
        audio.PlayEffect("horn_hit");
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        audio.ReleaseDevice();
        EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        Wait(150);
    }
    EXPECT_TRUE(AudibleFrom(0));
}

TEST_F(DiskAudio, SoundOffIsSilentAtOnce) {
    std::uintmax_t offAt = 0;
    {
        Runtime runtime({.headless = false});
        Audio& audio = Audio::Of(runtime);
        audio.PlayMusic("music_lobby");
        Wait(150);
        audio.SetEnabled(false);
        offAt = BytesWritten();
        audio.PlayEffect("horn_hit");
        Wait(150);
    }
    ASSERT_GT(offAt, 0u);
    EXPECT_TRUE(AudibleFrom(0)) << "the music played before the switch";
    // One mix may already be on its way when the switch flips (1024 frames of 4 bytes).
    constexpr std::uintmax_t kInFlight = std::uintmax_t{2} * 1024 * 4;
    EXPECT_FALSE(AudibleFrom(offAt + kInFlight));
}

}  // namespace
}  // namespace engine
