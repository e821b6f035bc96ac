/*
 * Stores pause and pace separately and pushes their combination to engine::Time after every
 * change.
 */
#include "game/player/MatchClock.h"

#include "engine/core/InstanceSlot.h"
#include "engine/core/Time.h"

namespace game {

MatchClock* MatchClock::Current() {
    return engine::InstanceSlot<MatchClock, engine::InstanceRule::MadeOnFirstUse>::Current();
}

void MatchClock::SetPaused(bool paused) {
    _paused = paused;
    Apply();
}

void MatchClock::SetPace(float pace) {
    _pace = pace;
    Apply();
}

void MatchClock::Reset() {
    _paused = false;
    _pace = kNormalPace;
    Apply();
}

// Pace 0.2 set during a pause gives scale 0 now and 0.2 once unpaused.
void MatchClock::Apply() const { engine::Time::SetScale(_paused ? 0.0f : _pace); }

}  // namespace game
