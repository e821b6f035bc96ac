#pragma once
// ObjectOutline: the objects a template would build, without building them: each
// object's name, the registered types of its components, its children. The asset
// database checks a template by reading it into an outline, so a reference into the
// template is tested as binding it to built objects would test it, while no object or
// component is constructed until the template is instantiated.
//
//   std::string path;
//   const ObjectOutline* target = outline.Find("Panel/Play", path);   // as SceneObject::Find
//   if (target && target->HasComponent(ComponentTypeOf<Button>(), nullptr)) ...
#include "engine/core/ComponentType.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TypeInfo;

struct ObjectOutline {
    explicit ObjectOutline(std::string objectName = {}) : name(std::move(objectName)) {}

    std::string name;
    std::vector<const TypeInfo*> components;  ///< component types, in file order
    std::vector<ObjectOutline> children;

    /// The descendant at `path` ("Child/Grandchild"; "" is this object), found as
    /// SceneObject::Find finds it; `found` gets its path, as SceneObject::Path() would
    /// give it with this object as the root.
    const ObjectOutline* Find(std::string_view path, std::string& found) const;
    /// Whether GetComponent of the class `type` would find a component on a built copy.
    /// `isInstance` tells a class that did not declare its own type (see ComponentType)
    /// from its declared base; null for a class that did.
    bool HasComponent(const ComponentType& type, bool (*isInstance)(const Component&)) const;
};

}  // namespace engine
