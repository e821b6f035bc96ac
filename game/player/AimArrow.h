#pragma once
// AimArrow: the aiming arrow under the sheep, drawn as long as the dash will carry it.
// Its object sits at the sheep's centre facing forward; SetLength puts the head's tip
// `length` metres ahead and stretches the shaft from `start` to the head.
//
//   {"type": "AimArrow", "shaft": "Sheep/Arrow/Shaft", "head": "Sheep/Arrow/Head", "tipReach": 0.42}
//   arrow->SetLength(player->DashReach(deflection));
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Transform;
}

namespace game {

class AimArrow : public engine::ComponentOf<AimArrow> {
public:
    // Authored.
    engine::Ref<engine::Transform> shaft;  ///< a unit-long box along z, stretched to fit
    engine::Ref<engine::Transform> head;   ///< moved so its tip lands at the length
    float start = 0.6f;                    ///< metres ahead of the centre where the shaft begins (past the head)
    float tipReach = 0.42f;                ///< metres from the head's centre to its tip
    float maxLength = 12.0f;               ///< metres; a dash without drag never stops, its arrow ends here

    /// Metres from the object's origin to the tip, along its forward.
    void SetLength(float metres);
    float Length() const { return _length; }
    /// Where the tip is drawn, in world space.
    glm::vec3 TipPosition() const;

private:
    float _length = 0.0f;
};

}  // namespace game
