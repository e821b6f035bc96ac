#pragma once
// RequireComponent<T>(): how a file that is checked without being built tests that an
// object a reference names has a T, as binding the reference to a built copy would:
//
//   ctx.DeferReference(path, RequireComponent<Button>(), bind);
//   // "object 'Panel/Play' has no Button" when the outline at that path has none
#include "engine/assets/ObjectOutline.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"

#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

namespace detail {
/// "object '<path>' has no <type>": a reference names an object without the component it needs.
std::string NoComponentError(const std::string& objectPath, std::type_index type);
}  // namespace detail

/// The check of a reference to an object that must have a T (any object for T =
/// SceneObject or Transform).
template <class T>
ReadContext::OutlineCheck RequireComponent() {
    return [](const ObjectOutline& target, const std::string& targetPath) -> Result<> {
        if constexpr (!std::is_same_v<T, SceneObject> && !std::is_same_v<T, Transform>) {
            bool (*isInstance)(const Component&) = nullptr;
            if constexpr (!kDeclaresComponentType<T>) isInstance = &detail::IsInstanceOf<T>;
            if (!target.HasComponent(ComponentTypeOf<T>(), isInstance))
                return Failure(detail::NoComponentError(targetPath, typeid(T)));
        }
        return {};
    };
}

}  // namespace engine
