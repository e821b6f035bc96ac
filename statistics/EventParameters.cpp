/*
 * Converts event parameters for the back-ends: one value to plain text, or a whole dictionary to a
 * JSON object that keeps its order. Null is where the two differ, as text conversion throws and
 * JSON keeps it.
 */
#include "statistics/EventParameters.h"

#include <fmt/format.h>

#include <stdexcept>

namespace statistics {

// std::visit needs an overload for each alternative, so a type added to ParamValue has to be
// handled here as well.
std::string ParamText(const ParamValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const {
            throw std::invalid_argument("an event parameter is null and has no text form");
        }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitor{}, value);
}

nlohmann::ordered_json ParamsToJson(const EventParameters& parameters) {
    // Starting from an object makes empty parameters come out as {} and not null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        std::visit(
            // A structured binding is named through a reference: clang 14 cannot capture one.
            [&json, &key = key](const auto& v) {
                // The choice is made at compile time because std::monostate has no JSON
                // conversion; numbers and booleans keep their JSON type.
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                    json[key] = nullptr;
                else
                    json[key] = v;
            },
            value);
    }
    return json;
}

nlohmann::ordered_json ParamsToJson(const StringParameters& parameters) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) json[key] = value;
    return json;
}

}  // namespace statistics
