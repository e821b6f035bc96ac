/*
 * Walks an object description recursively and produces either a detached SceneObject or an
 * ObjectOutline, with one set of templates for both. Overloads taking one node type or the other
 * hold the differences, so a rule added to the shared path applies to building and checking alike.
 * ReadObject handles a plain description and hands one with a "template" key to ReadInstance,
 * which starts from the template's content and lays the overrides on top. Errors go to the shared
 * ReadContext; false or null then unwinds the walk, and the partly read node is destroyed by its
 * unique_ptr.
 */
#include "engine/assets/ObjectReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"

#include <fmt/format.h>

#include <array>
#include <cassert>
#include <type_traits>

namespace engine {

namespace {
// Any key outside this list fails the object, so a misspelt key is not silently ignored. A key
// newly read by ReadObject or ReadPose must be added here, and below if instances accept it too.
constexpr std::array kObjectKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
// "children" is absent, so an instance cannot add children to its template; the key is refused as
// unknown.
constexpr std::array kInstanceKeys{"template", "name", "tag", "active", "position", "rotation", "scale", "components"};

template <std::size_t N>
bool Known(const std::array<const char*, N>& keys, const std::string& key) {
    // The comparison is with a std::string, so it compares text and not pointers.
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

// The overload pairs from here to Posed let the templates below treat both node types alike.
void Rename(SceneObject& object, std::string name) { object.SetName(std::move(name)); }
void Rename(ObjectOutline& outline, std::string name) { outline.name = std::move(name); }

void Adopt(SceneObject& parent, std::unique_ptr<SceneObject> child) { parent.AddChild(std::move(child)); }
void Adopt(ObjectOutline& parent, std::unique_ptr<ObjectOutline> child) {
    // Outlines hold their children by value, so the content is moved out and the emptied node is
    // freed on return.
    parent.children.push_back(std::move(*child));
}

// Where ReadPose stores its values. An outline has no pose, and the null makes ReadPose check the
// values without storing them.
SceneObject* Posed(SceneObject& object) { return &object; }
SceneObject* Posed(ObjectOutline&) { return nullptr; }
}  // namespace

std::unique_ptr<SceneObject> ObjectReader::Read(const nlohmann::json& d) { return ReadObject<SceneObject>(d); }

std::unique_ptr<ObjectOutline> ObjectReader::Outline(const nlohmann::json& d) {
    // A context that binds references would need built objects, and an outline has none to offer.
    assert(_ctx.checking() && "an outline is read by a checking context");
    return ReadObject<ObjectOutline>(d);
}

template <class Node>
std::unique_ptr<Node> ObjectReader::ReadObject(const nlohmann::json& d) {
    // Tested before counting this object: the root arrives with 0 and the 64th level with 63, so
    // the 65th is the first refused.
    if (_depth >= kMaxDepth) {
        _ctx.Fail(fmt::format("objects nest deeper than {} levels", kMaxDepth));
        return nullptr;
    }
    // Gives the level back on every return path, so siblings do not add up and only true nesting
    // counts.
    struct Deeper {
        int& depth;
        explicit Deeper(int& d) : depth(++d) {}
        ~Deeper() { --depth; }
    } deeper(_depth);
    if (!d.is_object()) {
        _ctx.Fail(fmt::format("expected object description, got {}", detail::JsonTypeName(d)));
        return nullptr;
    }
    // Must come before the key check: "template" is not in kObjectKeys, and an instance has its
    // own keys and needs no name.
    if (d.contains("template")) return ReadInstance<Node>(d);
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!Known(kObjectKeys, it.key())) {
            ReadContext::Scope scope(_ctx, it.key());
            _ctx.Fail(fmt::format("unknown key '{}'", it.key()));
            return nullptr;
        }
    std::string name;
    {
        // Opened before the presence test, so a missing name is also reported at "name". The block
        // closes the scope before the other keys are read.
        ReadContext::Scope scope(_ctx, "name");
        if (!d.contains("name")) {
            _ctx.Fail("every object needs a name");
            return nullptr;
        }
        if (!FieldCodec<std::string>::Read(d["name"], name, _ctx)) return nullptr;
    }
    auto object = std::make_unique<Node>(name);
    if (!ReadPose(d, Posed(*object))) return nullptr;
    // Components are read before children, and && stops at the first failure. A child is adopted
    // only once its whole subtree has been read.
    const bool ok =
        ForEachIn(d, "components", [&](const nlohmann::json& entry) { return ReadComponent(entry, *object); }) &&
        ForEachIn(d, "children", [&](const nlohmann::json& entry) {
            auto child = ReadObject<Node>(entry);
            if (!child) return false;
            Adopt(*object, std::move(child));
            return true;
        });
    return ok ? std::move(object) : nullptr;
}

// Absent keys change nothing: a new object keeps its defaults and a template instance keeps the
// template's values. Each value is read into a local before it is applied, so a malformed one
// never reaches the object, though keys handled earlier may already have.
bool ObjectReader::ReadPose(const nlohmann::json& d, SceneObject* object) {
    if (d.contains("tag")) {
        ReadContext::Scope scope(_ctx, "tag");
        std::string tag;
        if (!FieldCodec<std::string>::Read(d["tag"], tag, _ctx)) return false;
        if (object) object->SetTag(std::move(tag));
    }
    if (d.contains("active")) {
        ReadContext::Scope scope(_ctx, "active");
        bool active = true;
        if (!FieldCodec<bool>::Read(d["active"], active, _ctx)) return false;
        if (object) object->SetActive(active);
    }
    if (d.contains("position")) {
        ReadContext::Scope scope(_ctx, "position");
        glm::vec3 p;
        if (!FieldCodec<glm::vec3>::Read(d["position"], p, _ctx)) return false;
        if (object) object->transform().SetLocalPosition(p);
    }
    if (d.contains("rotation")) {
        ReadContext::Scope scope(_ctx, "rotation");
        // Authored as three Euler angles in degrees; the quaternion codec does the conversion.
        glm::quat q;
        if (!FieldCodec<glm::quat>::Read(d["rotation"], q, _ctx)) return false;
        if (object) object->transform().SetLocalRotation(q);
    }
    if (d.contains("scale")) {
        ReadContext::Scope scope(_ctx, "scale");
        glm::vec3 s;
        if (!FieldCodec<glm::vec3>::Read(d["scale"], s, _ctx)) return false;
        if (object) object->transform().SetLocalScale(s);
    }
    return true;
}

const TypeInfo* ObjectReader::ReadComponentType(const nlohmann::json& d) {
    if (!d.is_object()) {
        _ctx.Fail(fmt::format("expected component, got {}", detail::JsonTypeName(d)));
        return nullptr;
    }
    // contains() has to come first, because operator[] on a const JSON object requires the key to
    // exist.
    if (!d.contains("type") || !d["type"].is_string()) {
        ReadContext::Scope scope(_ctx, "type");
        _ctx.Fail("every component needs a \"type\" string");
        return nullptr;
    }
    const std::string type = d["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    // A type registered without a `create` function cannot be made as a component, so it is
    // reported like an unknown name.
    if (!info || !info->create) {
        ReadContext::Scope scope(_ctx, "type");
        _ctx.Fail(fmt::format("unknown component type '{}'", type));
        return nullptr;
    }
    return info;
}

bool ObjectReader::ReadComponent(const nlohmann::json& d, SceneObject& object) {
    const TypeInfo* info = ReadComponentType(d);
    if (!info) return false;
    void* instance = nullptr;
    // `create` returns the owner and sets `instance` to the address the field readers write
    // through. A Ref field read below leaves a deferred binding that holds the field's address, so
    // the component must stay where it is in memory; attaching moves only the owning pointer.
    std::unique_ptr<Component> component = info->create(instance);
    if (!detail::ReadFields(d, instance, *info, _ctx, {"type", "enabled"})) return false;
    if (!ReadEnabled(d, component.get())) return false;
    // Detached: attaching runs no moment yet.
    object.AttachComponent(std::move(component), info->moments);
    return true;
}

bool ObjectReader::ReadComponent(const nlohmann::json& d, ObjectOutline& outline) {
    const TypeInfo* info = ReadComponentType(d);
    if (!info) return false;
    // A type that checks a whole value (a collider's size against its other fields)
    // needs one to check: a bare component, never attached. Others check value by value.
    void* instance = nullptr;
    // Without a probe `instance` stays null, and ReadFields then checks each value but runs
    // neither `mend` nor `validate`. The probe is freed on return.
    std::unique_ptr<Component> probe = info->validate ? info->create(instance) : nullptr;
    if (!detail::ReadFields(d, instance, *info, _ctx, {"type", "enabled"})) return false;
    if (!ReadEnabled(d, nullptr)) return false;
    // Only the registration is kept; OverrideComponent later searches this list by name.
    outline.components.push_back(info);
    return true;
}

bool ObjectReader::ForEachIn(const nlohmann::json& d, const char* key,
                             const std::function<bool(const nlohmann::json&)>& read) {
    if (!d.contains(key)) return true;
    ReadContext::Scope scope(_ctx, key);
    const auto& list = d[key];
    if (!list.is_array()) return _ctx.Fail(fmt::format("expected array, got {}", detail::JsonTypeName(list)));
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Nests inside the key's scope, so an error in the third component is placed under
        // "components", then index 2.
        ReadContext::Scope item(_ctx, i);
        if (!read(list[i])) return false;
    }
    return true;
}

// An absent key leaves the flag alone: a new component keeps its default and an overridden one
// keeps the template's setting.
bool ObjectReader::ReadEnabled(const nlohmann::json& d, Component* component) {
    if (!d.contains("enabled")) return true;
    ReadContext::Scope scope(_ctx, "enabled");
    bool enabled = true;
    if (!FieldCodec<bool>::Read(d["enabled"], enabled, _ctx)) return false;
    if (component) component->SetEnabled(enabled);  // detached: only the flag changes
    return true;
}

namespace {
// The first component of `object` registered as `type`, with its registration.
Component* FindRegistered(const SceneObject& object, const std::string& type, const TypeInfo*& info) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        // typeid gives the object's dynamic type, so a component is found under its own registered
        // name and not under that of a base class.
        info = TypeRegistry::Global().Find(typeid(c));
        if (info && info->name == type) return &c;
    }
    // `info` may still point at the last component's registration here, so callers may use it only
    // when the result is not null.
    return nullptr;
}
}  // namespace

bool ObjectReader::ReadOverrideType(const nlohmann::json& d, std::string& type) {
    if (!d.is_object() || !d.contains("type") || !d["type"].is_string())
        return _ctx.Fail("expected {\"type\": ..., fields...} naming a component of the template's root");
    type = d["type"].get<std::string>();
    return true;
}

// Writes straight into the component of the freshly built copy. Fields the override leaves out
// keep the template's values, and validation sees the two combined. The dynamic_cast to void*
// yields the address of the complete object, which a Component pointer need not be. If the root
// has several components of one type, the first is overridden.
bool ObjectReader::OverrideComponent(const nlohmann::json& d, SceneObject& object, const Template&) {
    std::string type;
    if (!ReadOverrideType(d, type)) return false;
    const TypeInfo* info = nullptr;
    Component* c = FindRegistered(object, type, info);
    if (!c) return FailNoOverride(type);
    // References in the override name objects of this file, not of the template.
    return detail::ReadFields(d, dynamic_cast<void*>(c), *info, _ctx, {"type", "enabled"}) && ReadEnabled(d, c);
}

bool ObjectReader::OverrideComponent(const nlohmann::json& d, ObjectOutline& outline, const Template& source) {
    std::string type;
    if (!ReadOverrideType(d, type)) return false;
    for (const TypeInfo* info : outline.components) {
        if (info->name != type) continue;
        // With no whole-value check, each value can be judged alone, so no copy of the template is
        // built.
        if (!info->validate)
            return detail::ReadFields(d, nullptr, *info, _ctx, {"type", "enabled"}) && ReadEnabled(d, nullptr);
        // Its whole-value check needs the template's values under the override: a copy,
        // built for the check and dropped.
        const Result<std::unique_ptr<SceneObject>> copy = _ctx.assets()->Build(source);
        if (!copy) return _ctx.Fail(fmt::format("cannot instantiate '{}': {}", source.path, copy.error()));
        const TypeInfo* found = nullptr;
        // Looked up in the copy because the outline holds registrations, not instances. `copy`
        // owns the component and must live until the read below has finished.
        Component* c = FindRegistered(**copy, type, found);
        if (!c) return FailNoOverride(type);
        return detail::ReadFields(d, dynamic_cast<void*>(c), *found, _ctx, {"type", "enabled"}) &&
               ReadEnabled(d, nullptr);
    }
    return FailNoOverride(type);
}

bool ObjectReader::FailNoOverride(const std::string& type) {
    ReadContext::Scope scope(_ctx, "type");
    return _ctx.Fail(fmt::format("the template's root has no {} to override", type));
}

template <class Node>
std::unique_ptr<Node> ObjectReader::ReadInstance(const nlohmann::json& d) {
    // The same strictness as for a plain object, but against the shorter list for instances.
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!Known(kInstanceKeys, it.key())) {
            ReadContext::Scope scope(_ctx, it.key());
            _ctx.Fail(fmt::format("unknown key '{}' of a template instance", it.key()));
            return nullptr;
        }
    // Declared outside the block because both are needed after the "template" scope closes. That
    // scope has to end before the overrides are read, or their errors would be placed under
    // "template". Holding `t` also keeps the template alive for OverrideComponent.
    std::shared_ptr<const Template> t;
    std::unique_ptr<Node> object;
    {
        ReadContext::Scope scope(_ctx, "template");
        const auto& path = d["template"];
        if (!path.is_string()) {
            _ctx.Fail(fmt::format("expected template path, got {}", detail::JsonTypeName(path)));
            return nullptr;
        }
        if (!_ctx.assets()) {
            _ctx.Fail("templates cannot be used here");
            return nullptr;
        }
        // Returns a null pointer, so each failed step below can report and leave in one statement.
        const auto fail = [&](const std::string& error) {
            _ctx.Fail(fmt::format("cannot instantiate '{}': {}", path.get<std::string>(), error));
            return nullptr;
        };
        Result<std::shared_ptr<const Template>> loaded = _ctx.assets()->LoadTemplate(path.get<std::string>());
        if (!loaded) return fail(loaded.error());
        t = std::move(*loaded);
        // A checked instance takes the outline its template got when it was checked.
        if constexpr (std::is_same_v<Node, SceneObject>) {
            Result<std::unique_ptr<SceneObject>> built = _ctx.assets()->Build(*t);
            if (!built) return fail(built.error());
            object = std::move(*built);
        } else {
            // A copy, since the rename below must not alter the outline shared through the
            // template.
            object = std::make_unique<ObjectOutline>(t->outline);
        }
    }
    // Optional here, unlike in ReadObject: without it the instance keeps the template root's name.
    if (d.contains("name")) {
        ReadContext::Scope scope(_ctx, "name");
        std::string name;
        if (!FieldCodec<std::string>::Read(d["name"], name, _ctx)) return nullptr;
        Rename(*object, std::move(name));
    }
    if (!ReadPose(d, Posed(*object))) return nullptr;
    // Overrides are matched against the root's components alone; components of its children cannot
    // be reached from here.
    const bool ok =
        ForEachIn(d, "components", [&](const nlohmann::json& entry) { return OverrideComponent(entry, *object, *t); });
    return ok ? std::move(object) : nullptr;
}

}  // namespace engine
