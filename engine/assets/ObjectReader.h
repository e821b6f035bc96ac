#pragma once
// ObjectReader: builds a detached object graph from its JSON description. Nothing runs:
// moments happen when the graph is added to a live scene. References are collected in
// the ReadContext and bound by the caller once every object of the file exists. Outline
// reads the same description with the same checks and messages, building nothing.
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
#include "engine/assets/ObjectOutline.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>

namespace engine {

struct Template;
struct TypeInfo;

class ObjectReader {
public:
    /// Objects nest at most this deep (a root and its children, grandchildren...): a
    /// description past it is refused, since reading and destroying a graph follow it
    /// down the stack.
    static constexpr int kMaxDepth = 64;

    explicit ObjectReader(ReadContext& ctx) : _ctx(ctx) {}
    /// The built object, or null with the error in the context.
    std::unique_ptr<SceneObject> Read(const nlohmann::json& description);
    /// What Read would build, as an outline, or null with the error Read would give.
    /// The context is a checking one, so references are checked against outlines.
    std::unique_ptr<ObjectOutline> Outline(const nlohmann::json& description);

private:
    /// Node is SceneObject (building) or ObjectOutline (checking).
    template <class Node>
    std::unique_ptr<Node> ReadObject(const nlohmann::json& description);
    template <class Node>
    std::unique_ptr<Node> ReadInstance(const nlohmann::json& description);
    bool ReadPose(const nlohmann::json& description, SceneObject* object);
    /// The registered type a component entry names, or null after a Fail.
    const TypeInfo* ReadComponentType(const nlohmann::json& description);
    bool ReadComponent(const nlohmann::json& description, SceneObject& object);
    bool ReadComponent(const nlohmann::json& description, ObjectOutline& outline);
    /// Reads "enabled" into `component`; with none, only checks it.
    bool ReadEnabled(const nlohmann::json& description, Component* component);
    /// Calls `read` on each entry of the array `d[key]` (absent: none), scoped for errors.
    bool ForEachIn(const nlohmann::json& d, const char* key, const std::function<bool(const nlohmann::json&)>& read);
    /// The component type an override names, or false after a Fail.
    bool ReadOverrideType(const nlohmann::json& description, std::string& type);
    bool OverrideComponent(const nlohmann::json& description, SceneObject& object, const Template& source);
    bool OverrideComponent(const nlohmann::json& description, ObjectOutline& outline, const Template& source);
    bool FailNoOverride(const std::string& type);

    ReadContext& _ctx;
    int _depth = 0;  ///< objects being read, the one at hand included
};

}  // namespace engine
