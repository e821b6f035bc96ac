#pragma once
// MovedTransforms: which watched transforms were written since the last Drain, each
// listed once. A service that mirrors poses (the physics world's static colliders)
// watches what it mirrors and drains the list each step, so an unmoved one costs it
// nothing.
//
//   moved.Watch(collider.transform());      // once for each thing that mirrors it
//   moved.Drain([](Transform& t) { ... });  // each step: the ones written since
//   moved.Unwatch(collider.transform());    // as many times as watched
//
// Counted writes only (Transform.h): a simulation's SyncWorldPose is not a move. A write
// to an ancestor (a move, a re-parent) moves the watched transforms below it. A
// transform watches for one list at a time; one destroyed while listed leaves the list.
#include <cstdint>
#include <vector>

namespace engine {

class Transform;

class MovedTransforms {
public:
    MovedTransforms() = default;
    ~MovedTransforms();
    MovedTransforms(const MovedTransforms&) = delete;
    MovedTransforms& operator=(const MovedTransforms&) = delete;

    void Watch(Transform& transform);
    void Unwatch(Transform& transform);

    /// Calls `moved(Transform&)` once for each watched transform written since the last
    /// Drain, in the order of their first writes; a write made inside the call lists
    /// that transform again, for this same pass.
    template <class F>
    void Drain(F&& moved) {
        for (std::size_t i = 0; i < _moved.size(); ++i) {
            Transform* transform = _moved[i];
            if (!transform) continue;  // destroyed while listed
            Unlist(*transform);
            moved(*transform);
        }
        _moved.clear();
    }

    std::size_t size() const { return _moved.size(); }

private:
    friend class Transform;
    /// From Transform: `transform` (watched by this list) was written.
    void Written(Transform& transform);
    /// From Transform: `transform` is being destroyed; every watch of it ends.
    void Dropped(Transform& transform);
    void Forget(Transform& transform);
    static void Unlist(Transform& transform);

    std::vector<Transform*> _moved;  // null where one was destroyed while listed
    std::size_t _watched = 0;        // watches not yet undone, for the destructor's check
};

}  // namespace engine
