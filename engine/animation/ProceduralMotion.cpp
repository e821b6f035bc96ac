/*
 * Computes a pose from a motion, a rest pose and a phase, and keeps no state, so phases may be
 * asked for in any order. EvaluateMotion fills unset numbers from DefaultsOf, copies the rest pose
 * and changes at most one of position, rotation and scale. LocalPose reads that rest pose from a
 * transform and writes the result back.
 */
#include "engine/animation/ProceduralMotion.h"

#include "engine/core/Transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Defaults {
    float amplitude;
    float cycles;
};

Defaults DefaultsOf(MotionKind kind) {
    switch (kind) {
        case MotionKind::Bob: return {0.1f, 1.0f};
        case MotionKind::Lunge: return {0.4f, 1.0f};
        case MotionKind::TipOver: return {90.0f, 1.0f};
        case MotionKind::Shake: return {12.0f, 4.0f};
        case MotionKind::Pulse: return {0.2f, 1.0f};
        case MotionKind::None: break;
    }
    return {0.0f, 1.0f};
}

// 0 at the start and end of each cycle, 1 in its middle, smooth at both ends.
float Swell(float phase, float cycles) { return 0.5f * (1.0f - std::cos(glm::two_pi<float>() * cycles * phase)); }

// angleAxis needs a unit axis. A zero axis falls back to Z, since dividing by its length would
// give NaN.
glm::quat Turn(const glm::vec3& axis, float degrees) {
    const float length = glm::length(axis);
    const glm::vec3 a = length > 0.0f ? axis / length : glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::angleAxis(glm::radians(degrees), a);
}

}  // namespace

LocalPose LocalPose::Of(const Transform& t) { return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()}; }

void LocalPose::ApplyTo(Transform& t) const { t.SetLocalPose(position, rotation, scale); }

LocalPose EvaluateMotion(const ProceduralMotion& motion, const LocalPose& rest, float phase) {
    const Defaults d = DefaultsOf(motion.kind);
    // NaN marks an unset value, so an authored 0 is kept.
    const float amplitude = std::isnan(motion.amplitude) ? d.amplitude : motion.amplitude;
    const float cycles = std::isnan(motion.cycles) ? d.cycles : motion.cycles;
    const float u = std::clamp(phase, 0.0f, 1.0f);
    LocalPose pose = rest;
    switch (motion.kind) {
        case MotionKind::Bob:
            // The rest rotation turns the offset to the object's own up axis. Whole cycles end at
            // rest; 1.5 cycles would end at the peak.
            pose.position += rest.rotation * glm::vec3(0.0f, amplitude * Swell(u, cycles), 0.0f);
            break;
        case MotionKind::Lunge:
            pose.position += rest.rotation * glm::vec3(0.0f, 0.0f, amplitude * Swell(u, cycles));
            break;
        case MotionKind::TipOver: {
            // At u = 0.25 this is 0.0625 * 2.5 = 0.156, about 14 of 90 degrees; at 0.5 it is half.
            const float fall = u * u * (3.0f - 2.0f * u);  // eases in and settles
            pose.rotation = rest.rotation * Turn(motion.axis, amplitude * fall);
            break;
        }
        case MotionKind::Shake: {
            // The fade reaches 0 at u = 1, so even a fractional cycle count ends at rest.
            const float wobble = std::sin(glm::two_pi<float>() * cycles * u) * (1.0f - u);
            pose.rotation = rest.rotation * Turn(motion.axis, amplitude * wobble);
            break;
        }
        case MotionKind::Pulse: pose.scale = rest.scale * (1.0f + amplitude * Swell(u, cycles)); break;
        case MotionKind::None: break;
    }
    return pose;
}

}  // namespace engine
