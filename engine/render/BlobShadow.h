#pragma once
// BlobShadow: a soft dark disc on the ground under its object, so an actor reads as
// standing (or flying) at a place on a phone's small screen. The renderer draws it
// straight below the object's world position at `groundHeight`, whatever the object's
// rotation and scale; it shrinks and fades as the object rises and is gone at
// `fadeHeight` above the ground.
//
//   {"type": "BlobShadow", "radius": 0.6}
#include "engine/core/Component.h"
#include "engine/render/RenderRegistry.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {

class BlobShadow : public ComponentOf<BlobShadow> {
public:
    float radius = 0.5f;                      ///< metres, on the ground
    glm::vec4 color{0.0f, 0.0f, 0.0f, 0.3f};  ///< alpha is the darkness on the ground
    float groundHeight = 0.0f;                ///< world y of the ground it lies on
    float fadeHeight = 4.0f;                  ///< metres above the ground where it is gone

    struct Disc {
        glm::vec3 center{0.0f};
        float radius = 0.0f;
        glm::vec4 color{0.0f};
    };
    /// The disc to draw this frame; none when the object is fadeHeight or more above the ground.
    std::optional<Disc> GroundDisc() const;

    void OnEnable() override { _drawn.Join(*this, &RenderRegistry::blobShadows); }
    void OnDisable() override { _drawn.Leave(*this); }

private:
    RenderRegistration<BlobShadow> _drawn;
};

}  // namespace engine
