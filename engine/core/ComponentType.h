#pragma once
// ComponentType: what a component class says about itself, so component look-ups need
// no dynamic_cast. A component class names itself and its base once, in its class head
// (ComponentOf, Component.h):
//
//   class Image : public ComponentOf<Image, Graphic> { ... };    // an Image is a Graphic
//   class Body : public ComponentOf<Body> { ... };               // straight from Component
//   if (Graphic* g = ComponentCast<Graphic>(&component)) ...     // Images and Texts too
//
// Each declared class has one ComponentType: the chain of its declared bases from
// Component (depth 0) down to itself, so "is a T" is one comparison, chain[T's depth] ==
// T's type. A class that derives from a component without ComponentOf has the type of
// its nearest declared base: look-ups of that base still find it, and look-ups of the
// class itself test with dynamic_cast only the components of that base.
#include <array>
#include <cstddef>
#include <type_traits>

namespace engine {

class Component;

struct ComponentType {
    /// Declared classes below Component, at most (Component, Graphic, Image is depth 2).
    static constexpr std::size_t kMaxDepth = 7;

    std::size_t depth = 0;
    /// chain[0] is Component, chain[depth] this type.
    std::array<const ComponentType*, kMaxDepth + 1> chain{};
    /// Whether a component really is of the declared class (asserted when one is attached).
    bool (*isInstance)(const Component&) = nullptr;

    constexpr bool IsA(const ComponentType& other) const {
        return depth >= other.depth && chain[other.depth] == &other;
    }

    static constexpr ComponentType Root(const ComponentType* self) {
        ComponentType type;
        type.chain[0] = self;
        return type;
    }
    static constexpr ComponentType Derived(const ComponentType& base, const ComponentType* self,
                                           bool (*isInstance)(const Component&)) {
        if (base.depth >= kMaxDepth) throw "component classes nest deeper than ComponentType::kMaxDepth";
        ComponentType type = base;
        type.depth = base.depth + 1;
        type.chain[type.depth] = self;
        type.isInstance = isInstance;
        return type;
    }
};

namespace detail {

template <class Self>
bool IsInstanceOf(const Component& component) {
    return dynamic_cast<const Self*>(&component) != nullptr;
}

/// The type of the class `Self` declared with base `Base`. Keyed by the pair, so it is
/// made from the base alone and can be named while `Self` is still incomplete.
template <class Self, class Base>
inline constexpr ComponentType kComponentTypeOf =
    ComponentType::Derived(kComponentTypeOf<typename Base::ComponentSelf, typename Base::ComponentBase>,
                           &kComponentTypeOf<Self, Base>, &IsInstanceOf<Self>);

template <>
inline constexpr ComponentType kComponentTypeOf<Component, void> =
    ComponentType::Root(&kComponentTypeOf<Component, void>);

}  // namespace detail

/// The type of T, or of its nearest declared base when T did not declare itself.
template <class T>
constexpr const ComponentType& ComponentTypeOf() {
    return detail::kComponentTypeOf<typename T::ComponentSelf, typename T::ComponentBase>;
}

/// True when T declared itself with ComponentOf (its look-ups need no dynamic_cast).
template <class T>
inline constexpr bool kDeclaresComponentType = std::is_same_v<typename T::ComponentSelf, T>;

}  // namespace engine
