#pragma once
// ObjectReader: builds a detached object graph from its JSON description. Nothing runs:
// moments happen when the graph is added to a live scene. References are collected in
// the ReadContext and bound by the caller once every object of the file exists.
//
// An object description:
//   { "name": "Sheep", "tag": "Player", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],   (local)
//     "components": [ { "type": "Body", "mass": 2 } ],
//     "children": [ ... ] }
// A component entry may say "enabled": false. A template instance overrides name, tag,
// active, the local pose and fields of components of its root (by type; references
// there name objects of this file):
//   { "template": "templates/Sheep", "name": "Sheep", "position": [3, 0, 2],
//     "components": [{ "type": "PlayerController", "joystick": "Canvas/Joystick" }] }
#include "engine/assets/ReadContext.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace engine {

class ObjectReader {
public:
    explicit ObjectReader(ReadContext& ctx) : _ctx(ctx) {}
    /// The built object, or null with the error in the context.
    std::unique_ptr<SceneObject> Read(const nlohmann::json& description);

private:
    std::unique_ptr<SceneObject> ReadInstance(const nlohmann::json& description);
    bool ReadPose(const nlohmann::json& description, SceneObject& object);
    bool ReadComponent(const nlohmann::json& description, SceneObject& object);
    bool ReadEnabled(const nlohmann::json& description, Component& component);
    /// Calls `read` on each entry of the array `d[key]` (absent: none), scoped for errors.
    bool ForEachIn(const nlohmann::json& d, const char* key, const std::function<bool(const nlohmann::json&)>& read);
    bool OverrideComponent(const nlohmann::json& description, SceneObject& object);

    ReadContext& _ctx;
};

}  // namespace engine
