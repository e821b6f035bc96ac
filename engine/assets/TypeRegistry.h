#pragma once
// TypeRegistry: each component type, record type and enum registers its authored fields
// once (name -> member), so scene files, templates and data assets can set them.
//
//   void RegisterPhysicsTypes() {
//       auto& r = TypeRegistry::Global();
//       r.Component<Body>("Body").Field("mass", &Body::mass).Field("drag", &Body::drag);
//       r.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force}, {"Impulse", ForceMode::Impulse}});
//       r.Struct<AnimalsSpawn>("AnimalsSpawn").Field("count", &AnimalsSpawn::count);
//   }
//
// Registering a type again replaces it, so registration functions are idempotent.
// Field value forms: numbers, strings, booleans; vectors as [x, y, z]; rotations as
// Euler degrees [x, y, z]; colours as [r, g, b, a] (0..1) or "#rrggbb[aa]"; enums as a
// name or an integer; arrays as JSON arrays; records as objects; Ref<T> as the path of
// an object of the same file ("Root/Child"); assets (shared_ptr<const T>) as a path
// under the asset root ("templates/Wolf").
#include "engine/assets/FieldCodecFwd.h"
#include "engine/assets/FieldFault.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Component.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

struct FieldInfo {
    std::string name;
    /// Reads `value` into the field of `instance`; with a null instance it only checks
    /// the value (a template's check builds nothing).
    std::function<bool(void* instance, const nlohmann::json& value, ReadContext& ctx)> read;
};

struct TypeInfo {
    std::string name;
    std::type_index type{typeid(void)};
    std::vector<FieldInfo> fields;
    /// Component types only: makes a fresh component; `instance` receives the object
    /// the field readers write to (the most derived type, not the Component base).
    std::function<std::unique_ptr<engine::Component>(void*& instance)> create;
    /// Component types only: what look-ups know the class as.
    const ComponentType* componentType = nullptr;
    /// Record types only: makes a fresh record (data assets).
    std::function<std::shared_ptr<void>()> makeRecord;
    /// Optional check of a value once all its fields are read: a fault fails the load at
    /// its field.
    std::function<FieldCheck(const void* instance)> validate;
    /// Optional repair of a value once all its fields are read, before `validate`: it
    /// sets a field the game can read another way to that reading (a negative count to
    /// 0) and notes each one, which the load logs as a warning naming the file and field.
    std::function<void(void* instance, std::vector<FieldFault>& notes)> mend;
    std::uint8_t moments = 0;
    const FieldInfo* FindField(std::string_view field) const;
};

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, long long>> values;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
public:
    static TypeRegistry& Global();

    template <class T>
    TypeBuilder<T> Component(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        info.create = [](void*& instance) {
            T* component = new T();
            instance = component;
            return std::unique_ptr<engine::Component>(component);
        };
        info.moments = engine::Component::MomentsOf<T>();
        info.componentType = &ComponentTypeOf<T>();
        return TypeBuilder<T>(info);
    }
    /// A plain record: nested values and data assets.
    template <class T>
    TypeBuilder<T> Struct(std::string name) {
        TypeInfo& info = Add(std::move(name), typeid(T));
        if constexpr (std::is_default_constructible_v<T>) info.makeRecord = [] { return std::make_shared<T>(); };
        return TypeBuilder<T>(info);
    }
    template <class E>
    void Enum(std::string name, std::initializer_list<std::pair<const char*, E>> values) {
        EnumInfo info{std::move(name), {}};
        for (const auto& [n, v] : values) info.values.emplace_back(n, static_cast<long long>(v));
        _enums[typeid(E)] = std::move(info);
    }
    /// An asset kind that is not a plain record (templates, animator controllers...):
    /// `load` turns a resolved file path into the asset or sets `error`.
    template <class T>
    void Asset(std::function<std::shared_ptr<const T>(const std::string& path, ReadContext& ctx)> load) {
        _assetLoaders[typeid(T)] = [load](const std::string& path, ReadContext& ctx) {
            return std::static_pointer_cast<const void>(load(path, ctx));
        };
    }

    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(std::type_index type) const;
    const EnumInfo* FindEnum(std::type_index type) const;
    using AssetLoader = std::function<std::shared_ptr<const void>(const std::string&, ReadContext&)>;
    const AssetLoader* FindAssetLoader(std::type_index type) const;

private:
    TypeInfo& Add(std::string name, std::type_index type);

    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> _byName;
    std::unordered_map<std::type_index, TypeInfo*> _byType;
    std::unordered_map<std::type_index, EnumInfo> _enums;
    std::unordered_map<std::type_index, AssetLoader> _assetLoaders;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}
    /// `member` may belong to T or to a base of T (a subclass registers its base's fields).
    template <class M, class B>
    requires std::is_base_of_v<B, T> TypeBuilder& Field(std::string name, M B::*baseMember) {
        M T::*member = static_cast<M T::*>(baseMember);
        _info.fields.push_back({std::move(name), [member](void* instance, const nlohmann::json& j, ReadContext& ctx) {
                                    if (instance)
                                        return FieldCodec<M>::Read(j, static_cast<T*>(instance)->*member, ctx);
                                    M scratch{};
                                    return FieldCodec<M>::Read(j, scratch, ctx);
                                }});
        return *this;
    }

    /// Checks a whole value after reading, e.g. a size that must not be negative:
    ///   .Validate([](const BoxCollider& c) -> FieldCheck {...})
    TypeBuilder& Validate(std::function<FieldCheck(const T&)> check) {
        _info.validate = [check](const void* instance) { return check(*static_cast<const T*>(instance)); };
        return *this;
    }

    /// Repairs a whole value after reading, before Validate, noting each field it sets:
    ///   .Mend([](LevelData& l, std::vector<FieldFault>& notes) {
    ///       if (l.limit < 0) { notes.push_back({"limit", "read as 0"}); l.limit = 0; } })
    TypeBuilder& Mend(std::function<void(T&, std::vector<FieldFault>& notes)> mend) {
        _info.mend = [mend](void* instance, std::vector<FieldFault>& notes) {
            mend(*static_cast<T*>(instance), notes);
        };
        return *this;
    }

private:
    TypeInfo& _info;
};

}  // namespace engine

#include "engine/assets/FieldCodec.h"
