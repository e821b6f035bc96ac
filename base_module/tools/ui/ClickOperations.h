#pragma once
// ClickOperations: the argument-free operations an authored click listener may call,
// each named "<Type>.<Operation>" after the component type that offers it. A type
// offers its operations once, next to its field registration:
//
//   ClickOperations::Offer<LocalizedImage>("LocalizedImage", "SetSprite", &LocalizedImage::SetSprite);
//
// A listener in a file then names an object of that file and the operation
// ("LocalizedImage.SetSprite"); see UIClickListener.
#include "engine/assets/ReadContext.h"
#include "engine/assets/RequireComponent.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace base_module {

class ClickOperations {
public:
    /// Binds the operation to a component of `target`: the call; a failure when `target`
    /// has no component of the offering type.
    using Binder = std::function<engine::Result<std::function<void()>>(engine::SceneObject& target)>;
    struct Operation {
        Binder bind;
        /// What a check of a file that builds nothing asks of the target: a T.
        engine::ReadContext::OutlineCheck check;
    };

    template <class T>
    static void Offer(const std::string& type, const std::string& operation, void (T::*method)()) {
        Add(type + "." + operation,
            {[type, method](engine::SceneObject& target) -> engine::Result<std::function<void()>> {
                 T* component = target.GetComponent<T>();
                 if (!component) return engine::Failure("object '" + target.Path() + "' has no " + type);
                 // A component destroyed before the click is skipped, not called.
                 engine::Ref<T> ref(component);
                 return std::function<void()>([ref, method] {
                     if (T* live = ref.Get()) (live->*method)();
                 });
             },
             engine::RequireComponent<T>()});
    }

    /// The operation `name` ("LocalizedImage.SetSprite"); null when nothing offers it.
    static const Operation* Find(std::string_view name);
    /// Every offered name, sorted and comma-separated, for error messages.
    static std::string Names();

private:
    static void Add(std::string name, Operation operation);
    static std::map<std::string, Operation, std::less<>>& Table();
};

}  // namespace base_module
