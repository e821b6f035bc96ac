#pragma once
// SpikeWallLook: makes a spike wall read as dangerous. On creation it adds one child
// drawing rows of steel spikes out of the wall's two long faces and along its top; the
// wall's own box (and its warning colour) stays as authored. It touches no collider:
// what hurts is still the wall's "SpikeWall" tag.
//
//   {"type": "SpikeWallLook", "spikeColor": [0.85, 0.87, 0.9, 1], "spacing": 0.45}
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <memory>

namespace engine {
class Mesh;
}

namespace game {

class SpikeWallLook : public engine::ComponentOf<SpikeWallLook> {
public:
    // Authored.
    glm::vec4 spikeColor{0.86f, 0.88f, 0.92f, 1.0f};
    float spacing = 0.45f;  ///< metres between two spikes of a row
    float length = 0.4f;    ///< metres a spike stands out of the wall
    float width = 0.26f;    ///< metres across a spike's base

    void OnCreate() override;

    /// The spikes of a wall of `size` metres (x, y, z), in metres about its centre.
    std::shared_ptr<engine::Mesh> BuildSpikes(const glm::vec3& size) const;
};

}  // namespace game
