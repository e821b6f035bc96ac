/*
 * Turns event parameters into text or JSON and checks whether a JSON text is a flat object. The
 * two conversions visit the same variant but part ways on null: the text form throws, the JSON
 * form writes null. The check runs a streaming parser whose callbacks return false to stop it at
 * the first nested value.
 */
#include "statistics/EventParameters.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace statistics {

std::string ParamText(const ParamValue& value) {
    // Both integer widths have their own overload: without one, the call would be ambiguous
    // between the remaining numeric overloads.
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

namespace {

// Takes plain values at the top object's depth only; any nested object or array stops
// the parse there.
struct FlatObjectReader : nlohmann::json_sax<nlohmann::json> {
    // Counts open objects: 0 outside the top one, 1 inside it. A bare 5 arrives at depth 0 and is
    // refused.
    int depth = 0;
    bool null() override { return depth == 1; }
    bool boolean(bool) override { return depth == 1; }
    bool number_integer(number_integer_t) override { return depth == 1; }
    bool number_unsigned(number_unsigned_t) override { return depth == 1; }
    bool number_float(number_float_t, const string_t&) override { return depth == 1; }
    bool string(string_t&) override { return depth == 1; }
    bool binary(binary_t&) override { return false; }
    // In {"a":{"b":1}} the first brace gives depth 1 and passes; the second gives 2 and stops the
    // parse.
    bool start_object(std::size_t) override { return ++depth == 1; }
    bool key(string_t&) override { return true; }
    bool end_object() override {
        --depth;
        return true;
    }
    bool start_array(std::size_t) override { return false; }
    bool end_array() override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

bool IsFlatParamsJson(std::string_view json) {
    FlatObjectReader reader;
    // sax_parse also fails on empty input and on text after the closing brace. Repeated keys pass,
    // since key() accepts whatever it gets.
    return nlohmann::json::sax_parse(json, &reader) && reader.depth == 0;
}

nlohmann::ordered_json ParamsToJson(const EventParameters& parameters) {
    // Starting from object() makes empty parameters come out as {}; a default-made value would be
    // null.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        std::visit(
            // A structured binding is named through a reference: clang 14 cannot capture one.
            [&json, &key = key](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>) json[key] = nullptr;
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
