#include "engine/assets/ObjectReader.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"

#include <fmt/format.h>

#include <array>

namespace engine {

namespace {
constexpr std::array kObjectKeys{"name", "tag", "active", "position", "rotation", "scale", "components", "children"};
constexpr std::array kInstanceKeys{"template", "name", "tag", "active", "position", "rotation", "scale", "components"};

template <std::size_t N>
bool Known(const std::array<const char*, N>& keys, const std::string& key) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}
}  // namespace

std::unique_ptr<SceneObject> ObjectReader::Read(const nlohmann::json& d) {
    if (!d.is_object()) {
        _ctx.Fail(fmt::format("expected object description, got {}", detail::JsonTypeName(d)));
        return nullptr;
    }
    if (d.contains("template")) return ReadInstance(d);
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!Known(kObjectKeys, it.key())) {
            ReadContext::Scope scope(_ctx, it.key());
            _ctx.Fail(fmt::format("unknown key '{}'", it.key()));
            return nullptr;
        }
    std::string name;
    {
        ReadContext::Scope scope(_ctx, "name");
        if (!d.contains("name")) {
            _ctx.Fail("every object needs a name");
            return nullptr;
        }
        if (!FieldCodec<std::string>::Read(d["name"], name, _ctx)) return nullptr;
    }
    auto object = std::make_unique<SceneObject>(name);
    if (!ReadPose(d, *object)) return nullptr;
    const bool ok =
        ForEachIn(d, "components", [&](const nlohmann::json& entry) { return ReadComponent(entry, *object); }) &&
        ForEachIn(d, "children", [&](const nlohmann::json& entry) {
            auto child = Read(entry);
            if (!child) return false;
            object->AddChild(std::move(child));
            return true;
        });
    return ok ? std::move(object) : nullptr;
}

bool ObjectReader::ReadPose(const nlohmann::json& d, SceneObject& object) {
    if (d.contains("tag")) {
        ReadContext::Scope scope(_ctx, "tag");
        std::string tag;
        if (!FieldCodec<std::string>::Read(d["tag"], tag, _ctx)) return false;
        object.SetTag(std::move(tag));
    }
    if (d.contains("active")) {
        ReadContext::Scope scope(_ctx, "active");
        bool active = true;
        if (!FieldCodec<bool>::Read(d["active"], active, _ctx)) return false;
        object.SetActive(active);
    }
    Transform& t = object.transform();
    if (d.contains("position")) {
        ReadContext::Scope scope(_ctx, "position");
        glm::vec3 p;
        if (!FieldCodec<glm::vec3>::Read(d["position"], p, _ctx)) return false;
        t.SetLocalPosition(p);
    }
    if (d.contains("rotation")) {
        ReadContext::Scope scope(_ctx, "rotation");
        glm::quat q;
        if (!FieldCodec<glm::quat>::Read(d["rotation"], q, _ctx)) return false;
        t.SetLocalRotation(q);
    }
    if (d.contains("scale")) {
        ReadContext::Scope scope(_ctx, "scale");
        glm::vec3 s;
        if (!FieldCodec<glm::vec3>::Read(d["scale"], s, _ctx)) return false;
        t.SetLocalScale(s);
    }
    return true;
}

bool ObjectReader::ReadComponent(const nlohmann::json& d, SceneObject& object) {
    if (!d.is_object()) return _ctx.Fail(fmt::format("expected component, got {}", detail::JsonTypeName(d)));
    if (!d.contains("type") || !d["type"].is_string()) {
        ReadContext::Scope scope(_ctx, "type");
        return _ctx.Fail("every component needs a \"type\" string");
    }
    const std::string type = d["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info || !info->create) {
        ReadContext::Scope scope(_ctx, "type");
        return _ctx.Fail(fmt::format("unknown component type '{}'", type));
    }
    void* instance = nullptr;
    std::unique_ptr<Component> component = info->create(instance);
    if (!detail::ReadFields(d, instance, *info, _ctx, {"type", "enabled"})) return false;
    if (!ReadEnabled(d, *component)) return false;
    // Detached: attaching runs no moment yet.
    object.AttachComponent(std::move(component), info->moments);
    return true;
}

bool ObjectReader::ForEachIn(const nlohmann::json& d, const char* key,
                             const std::function<bool(const nlohmann::json&)>& read) {
    if (!d.contains(key)) return true;
    ReadContext::Scope scope(_ctx, key);
    const auto& list = d[key];
    if (!list.is_array()) return _ctx.Fail(fmt::format("expected array, got {}", detail::JsonTypeName(list)));
    for (std::size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope item(_ctx, i);
        if (!read(list[i])) return false;
    }
    return true;
}

bool ObjectReader::ReadEnabled(const nlohmann::json& d, Component& component) {
    if (!d.contains("enabled")) return true;
    ReadContext::Scope scope(_ctx, "enabled");
    bool enabled = true;
    if (!FieldCodec<bool>::Read(d["enabled"], enabled, _ctx)) return false;
    component.SetEnabled(enabled);  // detached: only the flag changes
    return true;
}

bool ObjectReader::OverrideComponent(const nlohmann::json& d, SceneObject& object) {
    if (!d.is_object() || !d.contains("type") || !d["type"].is_string())
        return _ctx.Fail("expected {\"type\": ..., fields...} naming a component of the template's root");
    const std::string type = d["type"].get<std::string>();
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        const TypeInfo* info = TypeRegistry::Global().Find(typeid(c));
        if (!info || info->name != type) continue;
        // References in the override name objects of this file, not of the template.
        return detail::ReadFields(d, dynamic_cast<void*>(&c), *info, _ctx, {"type", "enabled"}) && ReadEnabled(d, c);
    }
    ReadContext::Scope scope(_ctx, "type");
    return _ctx.Fail(fmt::format("the template's root has no {} to override", type));
}

std::unique_ptr<SceneObject> ObjectReader::ReadInstance(const nlohmann::json& d) {
    for (auto it = d.begin(); it != d.end(); ++it)
        if (!Known(kInstanceKeys, it.key())) {
            ReadContext::Scope scope(_ctx, it.key());
            _ctx.Fail(fmt::format("unknown key '{}' of a template instance", it.key()));
            return nullptr;
        }
    std::unique_ptr<SceneObject> object;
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
        std::string error;
        auto t = _ctx.assets()->LoadTemplate(path.get<std::string>(), error);
        object = t ? _ctx.assets()->Build(*t, error) : nullptr;
        if (!object) {
            _ctx.Fail(fmt::format("cannot instantiate '{}': {}", path.get<std::string>(), error));
            return nullptr;
        }
    }
    if (d.contains("name")) {
        ReadContext::Scope scope(_ctx, "name");
        std::string name;
        if (!FieldCodec<std::string>::Read(d["name"], name, _ctx)) return nullptr;
        object->SetName(std::move(name));
    }
    if (!ReadPose(d, *object)) return nullptr;
    const bool ok =
        ForEachIn(d, "components", [&](const nlohmann::json& entry) { return OverrideComponent(entry, *object); });
    return ok ? std::move(object) : nullptr;
}

}  // namespace engine
