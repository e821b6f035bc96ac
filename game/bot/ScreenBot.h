#pragma once
// ScreenBot: plays a whole run through the screens as a player would, by pointer clicks
// at the centres of the controls on the screen: it ticks the licence toggle and presses
// play, presses play in the lobby, presses next on a win and retry on a loss; during a
// match it hands the input to the match Bot (game/bot).
//
//   game::ScreenBot bot(seed);
//   engine::InputSystem::Of(runtime).SetSource(&bot);     // before loading "GameScene"
//
// It finds the window manager and the game controller through the runtime each frame,
// so it can be set before the scene loads.
#include "engine/input/Input.h"
#include "game/bot/Bot.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class ScreenBot : public engine::InputSource {
public:
    /// Frames to wait after a click before the next one, so a screen can change first.
    static constexpr std::int64_t kSettleFrames = 10;

    explicit ScreenBot(std::uint32_t seed) : _match(seed) {}

    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override;
    /// How many clicks it has made on screen controls.
    int clicks() const { return _clicks; }

private:
    /// The control to press on the current screen, or null when none (a match, a popup).
    engine::SceneObject* NextControl() const;

    Bot _match;
    bool _attached = false;
    std::optional<glm::vec2> _release;  ///< a press to release this frame
    std::int64_t _readyFrame = 0;
    int _clicks = 0;
};

}  // namespace game
