/*
 * Answers path and component queries on an outline by walking its names and asking the registered
 * component types, building a component just when the type alone cannot decide.
 */
#include "engine/assets/ObjectOutline.h"

#include "engine/assets/TypeRegistry.h"

namespace engine {

const ObjectOutline* ObjectOutline::Find(std::string_view path, std::string& found) const {
    found = name;
    const ObjectOutline* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        // For "Panel/Play" this is "Panel", then "Play". Among children of the same name the first
        // wins.
        const std::string_view childName = path.substr(0, slash);
        const ObjectOutline* next = nullptr;
        for (const ObjectOutline& child : current->children)
            if (child.name == childName) {
                next = &child;
                break;
            }
        if (!next) return nullptr;
        current = next;
        found += "/" + current->name;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return current;
}

bool ObjectOutline::HasComponent(const ComponentType& type, bool (*isInstance)(const Component&)) const {
    for (const TypeInfo* info : components) {
        // IsA also accepts types derived from `type`; entries registered without a component type
        // are passed over.
        if (!info->componentType || !info->componentType->IsA(type)) continue;
        if (!isInstance) return true;
        // Only a class without a type of its own gets here: a bare instance answers.
        void* instance = nullptr;
        if (isInstance(*info->create(instance))) return true;
    }
    return false;
}

}  // namespace engine
