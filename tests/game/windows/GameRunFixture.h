#pragma once
// GameRunFixture: the real "GameScene" headless, with the screen bot's input behind
// scripted input of the test (the bot plays while `botPlays`). The window stack reads as
// a line of names with their active flags, "Lobby- Game+".
//
//   GameRun run(data.path());
//   run.player.botPlays = false;
//   run.Click(run.Find("Game/PauseButton"));
//   EXPECT_EQ(run.Layers(), "Lobby- Game+");
#include "base_module/windows/WindowsManager.h"
#include "engine/input/ScriptedInput.h"
#include "game/bot/ScreenBot.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

namespace game::testing {

// The bot's input, with scripted input of the test in front of it while the bot rests.
class Player : public engine::InputSource {
public:
    explicit Player(std::uint32_t seed) : bot(seed) {}
    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override;
    ScreenBot bot;
    engine::ScriptedInput scripted;
    bool botPlays = true;
};

struct GameRun {
    Player player{7};
    std::unique_ptr<engine::Runtime> runtime;

    explicit GameRun(const std::filesystem::path& dataDir);
    std::vector<int> Stack() const;
    /// The open windows bottom first, each name followed by + (active) or - (hidden).
    std::string Layers() const;
    base_module::Window* Top() const;
    /// Steps until `done` holds or `limit` frames pass; true when it held.
    bool StepUntil(const std::function<bool()>& done, int limit);
    void Step(int frames = 1);
    engine::SceneObject* Find(const std::string& path) const;
    /// Presses and releases at the object's centre (two frames).
    void Click(const engine::SceneObject* object);
    /// A tap on the result screen while its stars land: they land at once (nothing when none lands).
    void SkipStars();
    void PressBack();
};

}  // namespace game::testing
