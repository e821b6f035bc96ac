#pragma once
// MatchClock: the one writer of the game time scale during a match. A pause stands above
// the match's own pace (slow while aiming, normal otherwise): a pace set while paused
// waits for the pause to end, so a win or a death in the frame after a pause leaves the
// game paused under the popup. Reset gives a new match normal time, unpaused.
//
//   MatchClock::Current()->SetPace(0.2f);      // aiming
//   MatchClock::Current()->SetPaused(true);    // time scale 0 until SetPaused(false)
//   MatchClock::Current()->Reset();            // a match starts: scale 1
//
// One per runtime, made on first request (null without a runtime).
namespace game {

class MatchClock {
public:
    static constexpr float kNormalPace = 1.0f;

    MatchClock() = default;
    MatchClock(const MatchClock&) = delete;
    MatchClock& operator=(const MatchClock&) = delete;

    static MatchClock* Current();

    void SetPaused(bool paused);
    bool Paused() const { return _paused; }
    /// The match's own time scale while not paused (0.2 aiming, 1 normal).
    void SetPace(float pace);
    /// Unpaused at normal pace.
    void Reset();

private:
    void Apply() const;

    bool _paused = false;
    float _pace = kNormalPace;
};

}  // namespace game
