#include "engine/physics/PairFilter.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

namespace {

// One group bit per kind of proxy; a mask lists the groups it meets.
constexpr int kDynamic = 1 << 0;
constexpr int kMovingHeard = 1 << 1;  // kinematic body with a listener
constexpr int kMovingQuiet = 1 << 2;
constexpr int kStatic = 1 << 3;  // collider without a body
constexpr int kAll = kDynamic | kMovingHeard | kMovingQuiet | kStatic;
// What a side with no push of its own needs: what may push it, and a heard mover.
constexpr int kPushersAndHeard = kDynamic | kMovingHeard;

class Callback : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        // A body's solids and its trigger volumes both name the body.
        const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        return a->getUserPointer() != b->getUserPointer();
    }
};

}  // namespace

PairFilter::Bits PairFilter::Of(Kind kind, bool heard) {
    switch (kind) {
        case Kind::Dynamic: return {kDynamic, kAll};
        case Kind::Kinematic: return heard ? Bits{kMovingHeard, kAll} : Bits{kMovingQuiet, kPushersAndHeard};
        case Kind::Static: return {kStatic, kPushersAndHeard};
        case Kind::Off: return {0, 0};
    }
    return {0, 0};
}

std::unique_ptr<btOverlapFilterCallback> PairFilter::MakeCallback() { return std::make_unique<Callback>(); }

}  // namespace engine
