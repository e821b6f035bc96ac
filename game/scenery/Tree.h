#pragma once
// Tree: shakes and sheds leaves when the sheep's horns strike it (see ShakingProp).
//
//   {"type": "Tree", "animator": "Tree", "leaves": "Tree/Leaves"}
#include "game/scenery/ShakingProp.h"

namespace game {

class Tree : public engine::ComponentOf<Tree, ShakingProp> {
protected:
    friend void RegisterSceneryTypes();
    const engine::Ref<engine::ParticleSystem>& Effect() const override { return leaves; }

    engine::Ref<engine::ParticleSystem> leaves;  ///< authored
};

}  // namespace game
