#pragma once
// ProceduralMotion: a simple movement a state or clip plays on a model built from
// primitives, as a function of the clip's phase (0 at the start, 1 at the end):
//   Bob      rises and settles back, `cycles` times     amplitude: world units up
//   Lunge    out along forward and back, `cycles` times  amplitude: world units
//   TipOver  falls over about `axis` and stays           amplitude: degrees
//   Shake    wobbles about `axis`, dying away            amplitude: degrees
//   Pulse    swells and shrinks back, `cycles` times     amplitude: fraction of the scale
// Unset amplitude and cycles take the kind's defaults (see ProceduralMotion.cpp).
//
//   "motion": {"kind": "TipOver", "amplitude": 90, "axis": [0, 0, 1]}
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace engine {

class Transform;

enum class MotionKind { None, Bob, Lunge, TipOver, Shake, Pulse };

struct ProceduralMotion {
    MotionKind kind = MotionKind::None;
    float amplitude = std::numeric_limits<float>::quiet_NaN();
    float cycles = std::numeric_limits<float>::quiet_NaN();
    glm::vec3 axis{0.0f, 0.0f, 1.0f};  ///< local rotation axis of TipOver and Shake
};

/// A local pose to move from and return to.
struct LocalPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    static LocalPose Of(const Transform& t);
    void ApplyTo(Transform& t) const;
};

/// The pose `motion` gives `rest` at `phase` (0..1 of the clip).
LocalPose EvaluateMotion(const ProceduralMotion& motion, const LocalPose& rest, float phase);

}  // namespace engine
