#include "bench/match/BusyLevel.h"

#include "app/RegisterTypes.h"
#include "base_module/windows/WindowsManager.h"
#include "engine/platform/Vibration.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"
#include "game/user/UserData.h"
#include "game/windows/WindowType.h"

namespace bench {

namespace {

constexpr int kAliveWanted = 8;
constexpr int kFramesToFill = 6000;
constexpr int kSettleFrames = 200;  // paths, crowd and animation buffers reach their size

class SilentVibrator final : public engine::VibrationService {
public:
    void Vibrate(std::int32_t) override {}
};

}  // namespace

game::GameController* LoadMainScene(engine::Runtime& runtime, benchmark::State& state) {
    app::RegisterTypes();
    runtime.Service<engine::Vibration>().Install<SilentVibrator>();
    std::string error;
    if (!runtime.scenes().LoadSceneNow("GameScene", &error)) {
        state.SkipWithError(error.c_str());
        return nullptr;
    }
    auto* controller = runtime.scenes().FindComponent<game::GameController>();
    if (!controller || !controller->player.Get()) {
        state.SkipWithError("GameScene has no GameController with a player");
        return nullptr;
    }
    game::UserData::Instance().SetCurrentLevel(kBusyLevel);
    return controller;
}

bool BusyLevel::Start(benchmark::State& state, Hud hud) {
    _controller = LoadMainScene(_runtime, state);
    if (!_controller) return false;
    base_module::WindowsManager* windows = base_module::WindowsManager::Instance();
    if (hud == Hud::Shown && windows) {
        // Past the first screens to the game screen, which starts the match itself.
        for (int id : {game::WindowType::License, game::WindowType::Lobby})
            if (windows->GetOpennedWindow(id)) windows->CloseWindow(id);
        windows->OpenWindow(game::WindowType::Game);
    } else {
        _controller->StartGame();
    }
    for (int i = 0; i < kFramesToFill && Alive() < kAliveWanted; ++i) Step();
    if (Alive() < kAliveWanted) {
        state.SkipWithError("level 10 never had 8 enemies alive");
        return false;
    }
    for (int i = 0; i < kSettleFrames; ++i) Step();
    return true;
}

void BusyLevel::Step() {
    _runtime.Step();
    game::PlayerController* sheep = _controller->player.Get();
    if (sheep->Lives() < 5) sheep->SetLives(10);
}

int BusyLevel::Alive() const { return _controller->AliveCount(); }

}  // namespace bench
