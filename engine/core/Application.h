#pragma once
// Application: frame pacing and quitting, as the game asks for them.
//
//   Application::SetVSyncCount(0);         // 0: never wait for the display; 1: every refresh
//   Application::SetTargetFrameRate(60);   // frames per second; -1: as fast as allowed
//   Application::Quit();                   // the frame loop ends after this frame
//
// The values live in the current runtime (the ApplicationSettings service). The windowed
// loop reads them every frame; headless runs keep their fixed clock and ignore them.
namespace engine {

class Runtime;

struct ApplicationSettings {
    ApplicationSettings() = default;
    explicit ApplicationSettings(Runtime&) {}
    /// The runtime's settings, made on first use.
    static ApplicationSettings& Of(Runtime& runtime);
    int vSyncCount = 1;        ///< 0 or 1 (more counts as 1: desktop GL swaps every refresh at most)
    int targetFrameRate = -1;  ///< frames per second when vSyncCount is 0; <= 0: no cap
};

class Application {
public:
    static void SetVSyncCount(int count);
    static int VSyncCount();
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static void Quit();
};

}  // namespace engine
