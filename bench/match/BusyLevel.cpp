/*
 * Brings a benchmark to a crowded fight, then advances it one frame at a time. Start loads the
 * scene, starts the match and steps until enough enemies are alive. Step and Alive read the
 * controller it stores, so both need a successful load first.
 */
#include "bench/match/BusyLevel.h"

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/device/Vibration.h"
#include "game/RegisterGameTypes.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/windows/GameScreenStart.h"

namespace bench {

namespace {

constexpr int kAliveWanted = 8;
constexpr int kFramesToFill = 6000;

class SilentVibrator final : public engine::VibrationService {
public:
    void Vibrate(std::int32_t) override {}
};

}  // namespace

game::GameController* LoadMainScene(engine::Runtime& runtime, benchmark::State& state) {
    game::RegisterGameTypes();
    engine::Vibration::Of(runtime).Install<SilentVibrator>();
    if (const engine::Result<> loaded = runtime.scenes().LoadSceneNow("GameScene"); !loaded) {
        state.SkipWithError(loaded.error().c_str());
        return nullptr;
    }
    auto* controller = runtime.scenes().FindComponent<game::GameController>();
    if (!controller || !controller->player.Get()) {
        state.SkipWithError("GameScene has no GameController with a player");
        return nullptr;
    }
    // Stored before Start begins the match by either route, so the level is already set by then.
    game::GameScreenStart::StoreLevel(kBusyLevel);
    return controller;
}

bool BusyLevel::Start(benchmark::State& state, Hud hud) {
    _controller = LoadMainScene(_runtime, state);
    if (!_controller) return false;
    if (hud == Hud::Shown) game::GameScreenStart::Open(*_controller);  // which starts the match
    else
        _controller->StartGame();
    // Ends at the first frame with 8 alive or after 6000 steps; the check below tells the two
    // apart.
    for (int i = 0; i < kFramesToFill && Alive() < kAliveWanted; ++i) Step();
    if (Alive() < kAliveWanted) {
        state.SkipWithError("level 10 never had 8 enemies alive");
        return false;
    }
    // Paths, crowd, contact and animation buffers reach their size; the first sound of
    // each kind is loaded.
    bench::SettleUntilQuiet([this] { Step(); });
    return true;
}

void BusyLevel::Step() {
    _runtime.Step();
    game::PlayerController* sheep = _controller->player.Get();
    // Checked after the frame: 4 lives become 10 and 5 stay, so the next frame begins with at
    // least 5 to lose.
    if (sheep->Lives() < 5) sheep->SetLives(10);
}

int BusyLevel::Alive() const { return _controller->AliveCount(); }

}  // namespace bench
