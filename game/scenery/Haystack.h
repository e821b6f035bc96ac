#pragma once
// Haystack: shakes and sheds straw when the sheep's horns strike it (see ShakingProp).
//
//   {"type": "Haystack", "animator": "Haystack", "particles": "Haystack/Straw"}
#include "game/scenery/ShakingProp.h"

namespace game {

class Haystack : public engine::ComponentOf<Haystack, ShakingProp> {
protected:
    friend void RegisterSceneryTypes();
    const engine::Ref<engine::ParticleSystem>& Effect() const override { return particles; }

    engine::Ref<engine::ParticleSystem> particles;  ///< authored
};

}  // namespace game
