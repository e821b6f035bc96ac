#pragma once
// StarsReveal: brings the result screen's stars in one by one. The toggles are already
// on when it plays; only their checkmark graphics animate: each waits its turn hidden,
// then lands (fades in while shrinking from popScale to its size) with its own sound
// ("star_1" to "star_3", climbing).
// It runs on real time, so it plays the same whatever the game's time scale. While it
// plays, `skipArea` (a screen-wide click catcher above the buttons) is up: a tap lands
// every star at once, so the player's first tap never leaves the screen unseen.
//
//   reveal->Play(stars, 2);   // the first two toggles' graphics, in order
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <span>
#include <vector>

namespace engine {
class Graphic;
class Toggle;
}  // namespace engine

namespace game {

class StarsReveal : public engine::ComponentOf<StarsReveal> {
public:
    // Authored.
    float delay = 0.4f;      ///< seconds from Play to the first star's landing start
    float interval = 0.45f;  ///< seconds between two stars
    float landSeconds = 0.25f;
    float popScale = 1.8f;  ///< a star starts this many times its size
    /// Optional: an object with a UIClickHandler, shown while the stars land.
    engine::Ref<engine::SceneObject> skipArea;

    /// Animates the graphics of the first `count` toggles, in order.
    void Play(std::span<const engine::Ref<engine::Toggle>> stars, int count);
    /// Every star has landed (also when there was none).
    bool Done() const;

    /// Lands every star now (one sound, if any had not started).
    void Finish();

    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    struct Star {
        engine::Ref<engine::Graphic> graphic;
        glm::vec4 color{1.0f};  ///< the authored colour, reached at the landing
    };
    /// 0 before star `index` starts, 1 once it has landed.
    float Progress(int index) const;
    void Apply(const Star& star, float progress) const;

    void ShowSkipArea(bool shown);
    static void PlayLanding(int index);

    std::vector<Star> _stars;
    float _elapsed = 0.0f;
    int _started = 0;
};

}  // namespace game
