#pragma once
// EventParameters: an analytics event's parameters, string keys to values of any of a
// few plain types, kept in insertion order (the order the back-ends see them).
//
//   EventParameters parameters;
//   parameters["progress_load_level"] = 1;
//   std::string text = ParamText(parameters["progress_load_level"]);   // "1"
#include <nlohmann/json_fwd.hpp>
#include <nlohmann/ordered_map.hpp>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace statistics {

/// std::monostate is the null value, which has no text form.
using ParamValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string>;

/// A dictionary in insertion order. Its own type (not the bare map) so that a braced
/// list of service types never reads as a pair of iterators.
class EventParameters : public nlohmann::ordered_map<std::string, ParamValue> {
public:
    EventParameters() = default;
    EventParameters(std::initializer_list<value_type> entries) : ordered_map(entries) {}
};
using StringParameters = nlohmann::ordered_map<std::string, std::string>;

/// The value's text form: integers as decimal digits, a string as itself, booleans as
/// "true"/"false", doubles in the shortest form that reads back the same. Throws
/// std::invalid_argument for the null value.
std::string ParamText(const ParamValue& value);

/// True when `json` is the text of a JSON object whose values are all plain (null,
/// booleans, numbers, strings): what the parameters of an event are. Read without
/// building it, so an object nested without end is refused, not followed.
bool IsFlatParamsJson(std::string_view json);

/// The parameters as a JSON object in the same order (null stays null).
nlohmann::ordered_json ParamsToJson(const EventParameters& parameters);
nlohmann::ordered_json ParamsToJson(const StringParameters& parameters);

}  // namespace statistics
