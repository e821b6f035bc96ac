#pragma once
// PairFilter: which broadphase pairs reach Bullet's narrowphase (implementation files
// only). Each proxy carries a group and a mask made by Of(); a pair is kept when each
// side's group is in the other's mask (two ANDs) and the sides are not one body's solids
// and its own trigger volumes. Bullet tests a pair once, when the broadphase finds it:
// a refused overlap never makes a manifold.
//
//   const PairFilter::Bits bits = PairFilter::Of(PairFilter::Kind::Kinematic, listened);
//   world.addCollisionObject(&object, bits.group, bits.mask);
//   pairCache->setOverlapFilterCallback(callback.get());   // callback = MakeCallback()
//
// A pair with a dynamic side is always kept: it may push. A pair with none pushes
// nothing, so it is kept only while a kinematic side is heard (a live component with
// contact or trigger callbacks would receive it): a kinematic body's listener hears
// whatever it is moved into, a static collider's listener hears what runs into it, that
// is a dynamic body or a heard kinematic one. A quiet kinematic body resting in a heard
// static box (a breakable obstacle's pieces in their own obstacle) is never looked at.
// Static with static never meets; a body with detectCollisions off meets nothing.
#include <memory>

class btOverlapFilterCallback;

namespace engine {

class PairFilter {
public:
    enum class Kind { Dynamic, Kinematic, Static, Off };
    struct Bits {
        int group = 0;
        int mask = 0;
        bool operator==(const Bits&) const = default;
    };
    /// `heard` counts for a kinematic body only: the other kinds pair the same either way.
    static Bits Of(Kind kind, bool heard = false);
    /// The test above, for Bullet's pair cache.
    static std::unique_ptr<btOverlapFilterCallback> MakeCallback();
};

}  // namespace engine
