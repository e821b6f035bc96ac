#pragma once
// Location: "scene 'Level-3': object 'Walls/North'" for messages about authored values
// (implementation files only).
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <string>

namespace engine {

inline std::string Location(const SceneObject& object) {
    return fmt::format("scene '{}': object '{}'", object.scene() ? object.scene()->name() : std::string("(none)"),
                       object.Path());
}

}  // namespace engine
