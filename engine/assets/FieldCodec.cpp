/*
 * Turns parsed JSON into C++ values for the FieldCodec templates, which pass down an untyped
 * pointer or a type index when the work does not depend on T. Records and enums are looked up in
 * the global TypeRegistry; a record is then filled member by member through each field's own
 * reader. A failure is reported through the ReadContext and returned as false or null, so callers
 * stop at the first one. Scopes opened around a member or element tell the context where in the
 * file the error lies.
 */
#include "engine/assets/FieldCodec.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace detail {

// Signed and unsigned integers share one name, since an author sees no difference between them.
// The default covers the library's binary and discarded kinds.
const char* JsonTypeName(const nlohmann::json& j) {
    switch (j.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::boolean: return "boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "integer";
        case nlohmann::json::value_t::number_float: return "number";
        case nlohmann::json::value_t::string: return "string";
        case nlohmann::json::value_t::array: return "array";
        case nlohmann::json::value_t::object: return "object";
        default: return "other";
    }
}

std::string TypeNameOf(std::type_index type) {
    // Records and enums are registered apart, so both tables are tried. An unregistered type falls
    // back to the compiler's own name, which may be mangled.
    if (const TypeInfo* info = TypeRegistry::Global().Find(type)) return info->name;
    if (const EnumInfo* info = TypeRegistry::Global().FindEnum(type)) return info->name;
    return type.name();
}

std::string NoComponentError(const std::string& objectPath, std::type_index type) {
    return "object '" + objectPath + "' has no " + TypeNameOf(type);
}

bool ReadFields(const nlohmann::json& j, void* instance, const TypeInfo& info, ReadContext& ctx,
                std::initializer_list<std::string_view> skipKeys) {
    if (!j.is_object()) return ctx.Fail(fmt::format("expected object ({}), got {}", info.name, JsonTypeName(j)));
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Skipped keys belong to the caller, such as a component's "type" and "enabled"; without
        // this they would fail as unknown fields.
        if (std::find(skipKeys.begin(), skipKeys.end(), it.key()) != skipKeys.end()) continue;
        ReadContext::Scope scope(ctx, it.key());
        const FieldInfo* field = info.FindField(it.key());
        if (!field) return ctx.Fail(fmt::format("unknown field '{}' of {}", it.key(), info.name));
        // Only members present in the JSON are read, so absent fields keep what the instance
        // already held. Override reading depends on this.
        if (!field->read(instance, it.value(), ctx)) return false;
    }
    // Without an instance the values were only checked one by one.
    if (info.mend && instance) {
        // Mending runs before validation, so the check below sees the mended values. Its notes
        // become warnings and do not stop the read.
        std::vector<FieldFault> notes;
        info.mend(instance, notes);
        for (const FieldFault& note : notes) {
            ReadContext::Scope scope(ctx, note.field);
            ctx.Warn(note.message);
        }
    }
    if (info.validate && instance) {
        if (const FieldCheck valid = info.validate(instance); !valid) {
            ReadContext::Scope scope(ctx, valid.error().field);
            return ctx.Fail(valid.error().message);
        }
    }
    return true;
}

bool ReadRecord(const nlohmann::json& j, void* instance, std::type_index type, ReadContext& ctx) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info) return ctx.Fail(fmt::format("type {} is not registered", type.name()));
    return ReadFields(j, instance, *info, ctx, {});
}

// Accepts a registered name, matched exactly, or an integer equal to a registered value. A
// combination of values that is not itself registered is therefore refused, and `value` is written
// only on a match.
bool ReadEnum(const nlohmann::json& j, long long& value, std::type_index type, ReadContext& ctx) {
    const EnumInfo* info = TypeRegistry::Global().FindEnum(type);
    if (!info) return ctx.Fail(fmt::format("enum {} is not registered", type.name()));
    if (j.is_string()) {
        for (const auto& [name, v] : info->values)
            if (name == j.get<std::string>()) {
                value = v;
                return true;
            }
        return ctx.Fail(fmt::format("'{}' is not a value of {}", j.get<std::string>(), info->name));
    }
    if (j.is_number_integer()) {
        for (const auto& entry : info->values)
            if (entry.second == j.get<long long>()) {
                value = entry.second;
                return true;
            }
        return ctx.Fail(fmt::format("{} is not a value of {}", j.get<long long>(), info->name));
    }
    return ctx.Fail(fmt::format("expected {} (name or integer), got {}", info->name, JsonTypeName(j)));
}

bool ReadFloats(const nlohmann::json& j, float* out, int count, ReadContext& ctx) {
    // Colours may also be written "#rrggbb" or "#rrggbbaa".
    if (count == 4 && j.is_string()) {
        const std::string s = j.get<std::string>();
        // Seven characters are '#' and three hex pairs, nine add the alpha pair. Checking every
        // digit first means std::stoi below cannot throw, nor accept a sign or a space.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            for (std::size_t i = 0; i < 4; ++i) {
                const std::size_t at = 1 + 2 * i;
                // For "#ff8000" the pairs at 1, 3 and 5 give 1.0, 128/255 (about 0.502) and 0.0;
                // the fourth would start at 7, the string's end, so alpha becomes 1.0.
                out[i] = at < s.size() ? float(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f : 1.0f;
            }
            return true;
        }
        return ctx.Fail(fmt::format(R"(expected colour "#rrggbb[aa]", got "{}")", s));
    }
    if (!j.is_array() || int(j.size()) != count)
        return ctx.Fail(fmt::format("expected array of {} numbers, got {}", count, JsonTypeName(j)));
    // Elements are written as they are read, so after a failure `out` may hold the ones before the
    // bad element.
    for (int i = 0; i < count; ++i) {
        ReadContext::Scope scope(ctx, std::size_t(i));
        if (!ReadFloat(j[std::size_t(i)], out[i], ctx)) return false;
    }
    return true;
}

bool ReadFloat(const nlohmann::json& j, float& out, ReadContext& ctx) {
    if (!j.is_number()) return ctx.Fail(fmt::format("expected number, got {}", JsonTypeName(j)));
    // The range is tested as a double, because converting an out-of-range double to float is
    // undefined. 1e39, for example, is refused here.
    const double value = j.get<double>();
    if (std::abs(value) > double(std::numeric_limits<float>::max()))
        return ctx.Fail(fmt::format("{} is beyond the range of a 32-bit float", value));
    out = float(value);
    return true;
}

// The result is type-erased: the shared_ptr codec casts it back to the T whose type index it
// passed in, so the two must agree. Null tells that codec to fail.
std::shared_ptr<const void> LoadAsset(const nlohmann::json& j, std::type_index type, ReadContext& ctx) {
    if (!j.is_string()) {
        ctx.Fail(fmt::format("expected asset path, got {}", JsonTypeName(j)));
        return nullptr;
    }
    if (!ctx.assets()) {
        ctx.Fail("assets cannot be referenced here");
        return nullptr;
    }
    Result<std::shared_ptr<const void>> asset = ctx.assets()->LoadAsset(j.get<std::string>(), type);
    if (!asset) {
        ctx.Fail(fmt::format("cannot load '{}': {}", j.get<std::string>(), asset.error()));
        return nullptr;
    }
    return std::move(*asset);
}

}  // namespace detail

bool FieldCodec<glm::quat>::Read(const nlohmann::json& j, glm::quat& q, ReadContext& ctx) {
    // Read into a local first, so a bad array leaves `q` unchanged.
    glm::vec3 degrees;
    if (!detail::ReadFloats(j, &degrees[0], 3, ctx)) return false;
    q = Transform::QuatFromEuler(degrees);
    return true;
}

}  // namespace engine
