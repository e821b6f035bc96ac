#pragma once
// ShakingProp: what haystacks and trees share. A horn strike sets the "shake" trigger
// of `animator` and plays the subclass's particle effect with its children; every
// strike shakes again, and a plain touch by the sheep's body does nothing.
//
//   class Haystack : public ShakingProp { ... Effect() returns `particles` ... };
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

void RegisterSceneryTypes();

class ShakingProp : public engine::ComponentOf<ShakingProp> {
public:
    static constexpr const char* kShakeTrigger = "shake";

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    friend void RegisterSceneryTypes();

    virtual const engine::Ref<engine::ParticleSystem>& Effect() const = 0;

    engine::Ref<engine::Animator> animator;  ///< authored; its controller has a "shake" trigger
};

}  // namespace game
