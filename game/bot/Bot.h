#pragma once
// Bot: plays a match through the same pointer input a player uses. Each time the sheep
// is ready it aims at the nearest living enemy it can walk to in a straight line without
// passing a spike wall, presses, drags the stick that way and releases to dash. Its own
// generator (seeded from --seed) jitters the aim; it never draws from the engine's
// Random or reads the clock, so a recording of its input replays the match without it.
//
//   game::Bot bot(seed);
//   bot.Attach(controller);          // the match's GameController
//   engine::InputSystem::Of(runtime).SetSource(&bot);    // or behind a RecordingInput
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace game {

class GameController;

class Bot : public engine::InputSource {
public:
    /// Where presses land, as a share of the screen (the middle, low enough to leave the
    /// HUD alone; (360, 400) on the 720x1280 reference screen), and the stick's full
    /// deflection from there in screen pixels.
    static constexpr glm::vec2 kPressShare{0.5f, 0.3125f};
    static constexpr float kStickRadius = 120.0f;

    explicit Bot(std::uint32_t seed);

    void Attach(GameController& controller);
    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override;

private:
    struct Spike {
        glm::vec2 min, max;  ///< world x/z bounds, widened by the sheep's radius
    };
    /// Plans a dash when the sheep is ready and a target is in sight.
    bool PlanDash(std::int64_t frame);
    bool PathCrossesSpikes(const glm::vec3& from, const glm::vec3& to) const;
    void FindSpikes();

    engine::RandomGenerator _random;
    engine::Ref<GameController> _controller;
    std::vector<Spike> _spikes;
    std::int32_t _spikesOfLevel = 0;  ///< the level whose spikes _spikes holds
    // The dash under way: press at _pressFrame, drag one frame later, release at _releaseFrame.
    std::int64_t _pressFrame = -1;
    std::int64_t _releaseFrame = -1;
    std::int64_t _readyFrame = 0;  ///< no new dash before this frame
    glm::vec2 _press{0.0f};        ///< where the dash under way was pressed
    glm::vec2 _drag{0.0f};
};

}  // namespace game
