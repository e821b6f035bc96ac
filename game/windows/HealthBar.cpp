/*
 * Spreads a life count over the heart slots, spending full hearts first and then the odd half.
 */
#include "game/windows/HealthBar.h"

namespace game {

void HealthBar::SetLives(std::int32_t lives) {
    // Compared before the old count is overwritten; a gain or an equal count plays nothing.
    if (lives < _currentLives)
        if (engine::ClipPlayer* clip = animation.Get()) clip->Play();
    _currentLives = lives;
    std::int32_t full = lives / 2;
    std::int32_t half = lives % 2;
    for (auto& slot : hearts) {
        engine::Image* heart = slot.Get();
        // An empty slot uses up no heart.
        if (!heart) continue;
        if (full > 0) {
            heart->SetOverrideSprite(fullHeartSprite);
            --full;
        } else if (half > 0) {
            heart->SetOverrideSprite(halfHeartSprite);
            --half;
        } else {
            heart->SetOverrideSprite(nullptr);
        }
    }
}

}  // namespace game
