#pragma once
// KeyframeLoop: moves a UI graphic through authored keyframes, over and over, in real
// seconds (so the how-to-play pages move while the game is paused). Each key gives the
// anchored position, the scale and the opacity at a time; between keys they ease
// smoothly, and after the last key the loop waits until `length` and starts again.
//
//   { "type": "KeyframeLoop", "length": 2.4, "keys": [
//       {"time": 0, "position": [-120, 0], "alpha": 0},
//       {"time": 0.3, "position": [-120, 0]},
//       {"time": 1.0, "position": [120, 0], "scale": 1.4}]}
//
// Keys are in time order; a graphic on the same object takes the opacity (its colour's
// other channels are kept).
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace base_module {

struct UiKeyframe {
    float time = 0.0f;         ///< real seconds into the loop
    glm::vec2 position{0.0f};  ///< anchored position, canvas units
    float scale = 1.0f;
    float alpha = 1.0f;  ///< 0..1
};

class KeyframeLoop : public engine::ComponentOf<KeyframeLoop> {
public:
    std::vector<UiKeyframe> keys;  ///< authored, in time order
    float length = 1.0f;           ///< authored: real seconds of one loop

    /// Places the graphic as at `seconds` into the loop.
    void Show(float seconds);
    float Seconds() const { return _seconds; }

    void OnEnable() override;
    void OnUpdate() override;

private:
    engine::RectTransform* _rect = nullptr;
    engine::Graphic* _graphic = nullptr;
    float _seconds = 0.0f;
};

}  // namespace base_module
