#pragma once
// Component: behaviour attached to a scene object. A component class names itself and
// its base in its class head (ComponentOf), so look-ups find it without dynamic_cast.
// Override the moments you need:
//
//   class Spinner : public ComponentOf<Spinner> {      // ComponentOf<Spinner, Base> below another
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
// cost it anything per frame (a type without contact or trigger callbacks also lets the
// physics world skip the pairs only it would hear of).
#include "engine/core/ComponentType.h"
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
    /// The class look-ups know this one as, and its declared base (ComponentOf sets both).
    using ComponentSelf = Component;
    using ComponentBase = void;

    Component() = default;
    ~Component() override;

    /// The type of the nearest class of this component that declared itself.
    virtual const ComponentType& componentType() const;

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
        kCollision = 16,  ///< OnContactBegin or OnTriggerEnter
    };
    template <class T>
    static constexpr std::uint8_t MomentsOf();
    /// The moments this component's type overrides (Moment bits).
    std::uint8_t moments() const { return _moments; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class RoutineScheduler;
    friend class ComponentList;
    template <class T>
    friend T* ComponentCast(Component* component);
    friend void Destroy(Component&);
    friend void DestroyImmediate(SceneObject&);
    friend void DestroyImmediate(Component&);

    SceneObject* _owner = nullptr;
    const ComponentType* _type = nullptr;  // componentType(), read once when attached
    std::uint8_t _moments = 0;
    bool _enabled = true;
    bool _created = false;
    bool _live = false;  // OnEnable ran and OnDisable has not since
    bool _started = false;
    bool _destroying = false;
    int _startSlot = -1;
    int _updateSlot = -1;
    int _physicsSlot = -1;
    int _focusSlot = -1;
    int _routineCount = 0;
};

/// The base of every component class but Component: names the class and its base once,
/// `class Image : public ComponentOf<Image, Graphic>`, so look-ups compare types.
template <class Self, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    using ComponentSelf = Self;
    using ComponentBase = Base;

    const ComponentType& componentType() const override {
        static_assert(std::is_base_of_v<ComponentOf, Self>, "ComponentOf<Self, Base>: Self must be the class declared");
        return detail::kComponentTypeOf<Self, Base>;
    }
};

/// `component` as a T (a subclass of T counts), else null: dynamic_cast at the price of
/// one comparison. T is a component class.
template <class T>
T* ComponentCast(Component* component) {
    using U = std::remove_cv_t<T>;
    static_assert(std::is_base_of_v<Component, U>, "component look-ups take component classes");
    if (!component) return nullptr;
    const ComponentType& type = component->_type ? *component->_type : component->componentType();
    if (!type.IsA(ComponentTypeOf<U>())) return nullptr;
    // NOLINTNEXTLINE(bugprone-branch-clone): each instantiation drops one branch, and
    // clang-tidy 14 takes the two it sees empty for clones
    if constexpr (kDeclaresComponentType<U>) return static_cast<U*>(component);
    else
        return dynamic_cast<U*>(component);  // undeclared: only among its declared base's components
}
template <class T>
const T* ComponentCast(const Component* component) {
    return ComponentCast<const T>(const_cast<Component*>(component));
}

template <class T>
constexpr std::uint8_t Component::MomentsOf() {
    std::uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) m |= kStart;
    if constexpr (!std::is_same_v<decltype(&T::OnUpdate), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>) m |= kPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnFocusChanged), void (Component::*)(bool)>) m |= kFocus;
    if constexpr (!std::is_same_v<decltype(&T::OnContactBegin), void (Component::*)(const Contact&)>) m |= kCollision;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>) m |= kCollision;
    return m;
}

}  // namespace engine

// Component::GetComponent is defined in SceneObject.h, which needs this header first.
#include "engine/core/SceneObject.h"
