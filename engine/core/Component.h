#pragma once
// Component: behaviour attached to a scene object. Override the moments you need:
//
//   class Spinner : public Component {
//   public:
//       float degreesPerSecond = 90.0f;   // authored
//       void OnUpdate() override { transform().Rotate({0, degreesPerSecond * Time::DeltaTime(), 0}); }
//   };
//   obj.AddComponent<Spinner>();
//
// Moments: OnCreate once when the object is first active in the hierarchy; OnEnable /
// OnDisable on every change of "active and enabled"; OnStart once before the first
// OnUpdate; OnPhysicsStep every fixed step; contact, trigger and focus callbacks;
// OnDestroy once, for components that were created. Only the moments a type overrides
// cost it anything per frame.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <type_traits>

namespace engine {

class SceneObject;
class Transform;
class StateHasher;
struct Contact;
class Collider;
class Component;
void Destroy(Component& component);
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *_owner; }
    Transform& transform() const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return _live; }

    template <class T>
    T* GetComponent() const;

    /// Runs `routine` at once up to its first wait; the handle stops it later.
    RoutineHandle StartRoutine(Routine routine);
    /// Stops the routine if it still runs and clears the handle.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnContactBegin(const Contact&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnFocusChanged(bool) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    /// Adds whatever simulation state this component owns to a determinism hash.
    virtual void HashState(StateHasher&) const {}

    enum Moment : std::uint8_t {
        kStart = 1,
        kUpdate = 2,
        kPhysicsStep = 4,
        kFocus = 8,
    };
    template <class T>
    static constexpr std::uint8_t MomentsOf();

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;
    friend class ComponentList;
    friend void Destroy(Component&);
    friend void DestroyImmediate(SceneObject&);
    friend void DestroyImmediate(Component&);

    SceneObject* _owner = nullptr;
    std::uint8_t _moments = 0;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;     // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroying = false;
    int _startSlot = -1;
    int _updateSlot = -1;
    int _physicsSlot = -1;
    int _focusSlot = -1;
    int _routineCount = 0;
};

template <class T>
constexpr std::uint8_t Component::MomentsOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) m |= kStart;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) m |= kPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFocusChanged), void (Component::*)(bool)>) m |= kFocus;
    return m;
}

}  // namespace engine

// Component::GetComponent is defined in SceneObject.h, which needs this header first.
#include "engine/core/SceneObject.h"
