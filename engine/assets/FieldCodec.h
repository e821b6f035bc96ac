#pragma once
// FieldCodec<T>::Read(json, value, ctx): how an authored value of type T is read.
// Add a specialisation for a new value type; records registered with
// TypeRegistry::Struct and enums registered with TypeRegistry::Enum need none.
#include "engine/assets/ObjectOutline.h"
#include "engine/assets/ReadContext.h"
#include "engine/assets/RequireComponent.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {
const char* JsonTypeName(const nlohmann::json& j);
bool ReadRecord(const nlohmann::json& j, void* instance, std::type_index type, ReadContext& ctx);
/// Reads every member of `j` into the fields of `info`, skipping the members `skipKeys`;
/// with a null `instance` each value is only checked (and `info.validate` not run).
bool ReadFields(const nlohmann::json& j, void* instance, const TypeInfo& info, ReadContext& ctx,
                std::initializer_list<std::string_view> skipKeys);
bool ReadEnum(const nlohmann::json& j, long long& value, std::type_index type, ReadContext& ctx);
bool ReadFloats(const nlohmann::json& j, float* out, int count, ReadContext& ctx);
/// A JSON number into a float; a value beyond the float's range fails instead of converting.
bool ReadFloat(const nlohmann::json& j, float& out, ReadContext& ctx);
std::shared_ptr<const void> LoadAsset(const nlohmann::json& j, std::type_index type, ReadContext& ctx);
std::string TypeNameOf(std::type_index type);
}  // namespace detail

template <class T, class>
struct FieldCodec {
    static bool Read(const nlohmann::json& j, T& value, ReadContext& ctx) {
        if constexpr (std::is_enum_v<T>) {
            long long v = 0;
            if (!detail::ReadEnum(j, v, typeid(T), ctx)) return false;
            value = static_cast<T>(v);
            return true;
        } else {
            return detail::ReadRecord(j, &value, typeid(T), ctx);
        }
    }
};

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& j, bool& v, ReadContext& ctx) {
        if (!j.is_boolean()) return ctx.Fail(std::string("expected boolean, got ") + detail::JsonTypeName(j));
        v = j.get<bool>();
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool Read(const nlohmann::json& j, T& v, ReadContext& ctx) {
        if (!j.is_number_integer()) return ctx.Fail(std::string("expected integer, got ") + detail::JsonTypeName(j));
        if (j.is_number_unsigned() && j.get<unsigned long long>() > std::numeric_limits<long long>::max())
            return ctx.Fail("integer out of range");
        const auto wide = j.get<long long>();
        if (wide < static_cast<long long>(std::numeric_limits<T>::min()) ||
            (wide > 0 && static_cast<unsigned long long>(wide) > std::numeric_limits<T>::max()))
            return ctx.Fail("integer out of range");
        v = static_cast<T>(wide);
        return true;
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool Read(const nlohmann::json& j, T& v, ReadContext& ctx) {
        if constexpr (std::is_same_v<T, float>) {
            return detail::ReadFloat(j, v, ctx);
        } else {
            if (!j.is_number()) return ctx.Fail(std::string("expected number, got ") + detail::JsonTypeName(j));
            v = j.get<T>();
            return true;
        }
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& j, std::string& v, ReadContext& ctx) {
        if (!j.is_string()) return ctx.Fail(std::string("expected string, got ") + detail::JsonTypeName(j));
        v = j.get<std::string>();
        return true;
    }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    static bool Read(const nlohmann::json& j, glm::vec<N, float, glm::defaultp>& v, ReadContext& ctx) {
        return detail::ReadFloats(j, &v[0], N, ctx);
    }
};

/// Rotations are authored as Euler degrees [x, y, z].
template <>
struct FieldCodec<glm::quat> {
    static bool Read(const nlohmann::json& j, glm::quat& q, ReadContext& ctx);
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static bool Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx) {
        if (!j.is_array()) return ctx.Fail(std::string("expected array, got ") + detail::JsonTypeName(j));
        v.clear();
        v.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            ReadContext::Scope scope(ctx, i);
            if (!FieldCodec<T>::Read(j[i], v[i], ctx)) return false;
        }
        return true;
    }
};

/// A reference to an object of the same file, by path; bound after the file is built.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const nlohmann::json& j, Ref<T>& ref, ReadContext& ctx) {
        ref.Reset();
        if (j.is_null()) return true;
        if (!j.is_string()) return ctx.Fail(std::string("expected object path, got ") + detail::JsonTypeName(j));
        ctx.DeferReference(j.get<std::string>(), RequireComponent<T>(), [&ref](SceneObject& target) -> Result<> {
            if constexpr (std::is_same_v<T, SceneObject>) {
                ref = &target;
            } else if constexpr (std::is_same_v<T, Transform>) {
                ref = &target.transform();
            } else {
                T* component = target.GetComponent<T>();
                if (!component) return Failure(detail::NoComponentError(target.Path(), typeid(T)));
                ref = component;
            }
            return {};
        });
        return true;
    }
};

/// An asset under the asset root, by path; loaded (and cached) while the file is read.
template <class T>
struct FieldCodec<std::shared_ptr<const T>> {
    static bool Read(const nlohmann::json& j, std::shared_ptr<const T>& asset, ReadContext& ctx) {
        asset.reset();
        if (j.is_null()) return true;
        auto loaded = detail::LoadAsset(j, typeid(T), ctx);
        if (!loaded) return false;
        asset = std::static_pointer_cast<const T>(loaded);
        return true;
    }
};

}  // namespace engine
