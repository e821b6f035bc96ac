#pragma once
// HealthBar: the sheep's lives as hearts, two lives to a full heart, filled in slot
// order; the rest of the slots show their own sprite (the empty heart). A loss of lives
// plays the default clip of `animation`.
//
//   healthBar->SetLives(7);     // full, full, full, half, empty
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class HealthBar : public engine::ComponentOf<HealthBar> {
public:
    engine::Ref<engine::ClipPlayer> animation;              ///< authored
    std::shared_ptr<const engine::Sprite> fullHeartSprite;  ///< authored: two lives
    std::shared_ptr<const engine::Sprite> halfHeartSprite;  ///< authored: one life
    std::vector<engine::Ref<engine::Image>> hearts;         ///< authored: the slots, in fill order

    void SetLives(std::int32_t lives);
    std::int32_t currentLives() const { return _currentLives; }

private:
    std::int32_t _currentLives = 0;
};

}  // namespace game
