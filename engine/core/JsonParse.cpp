#include "engine/core/JsonParse.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds the tree from the parser's events and knows, at any moment, the JSON pointer
// of the value being read: the parser itself reports only a byte offset.
class TreeBuilder {
public:
    explicit TreeBuilder(json& root) : _root(root) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(json::number_integer_t value) { return Put(value); }
    bool number_unsigned(json::number_unsigned_t value) { return Put(value); }
    bool number_float(json::number_float_t value, const json::string_t&) { return Put(value); }
    bool string(json::string_t& value) { return Put(std::move(value)); }
    bool binary(json::binary_t& value) { return Put(json::binary(std::move(value))); }
    bool start_object(std::size_t) { return Begin(json::object()); }
    bool start_array(std::size_t) { return Begin(json::array()); }
    bool key(json::string_t& key) {
        // Only the name is kept here; the member itself is created in Insert, when its value
        // arrives.
        _open.back().key = std::move(key);
        return true;
    }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) {
        _error.byte = position;
        _error.pointer = Pointer();
        _error.reason = e.what();
        // Drop the library's "[json.exception.parse_error.101] " tag: the reason is for people.
        const auto tag = _error.reason.find("] ");
        if (_error.reason.starts_with("[json.exception.") && tag != std::string::npos) _error.reason.erase(0, tag + 2);
        return false;
    }

    const JsonError& error() const { return _error; }

private:
    struct OpenValue {
        // Points into the tree under _root. It stays valid because a parent array gets no new
        // element while one of its children is open.
        json* value;
        std::string key;  ///< objects: the member being read
    };

    bool Put(json value) {
        Insert(std::move(value));
        return true;
    }
    json* Insert(json value) {
        if (_open.empty()) {
            _root = std::move(value);
            return &_root;
        }
        json& container = *_open.back().value;
        // A repeated key replaces the earlier value: {"a":1,"a":2} ends with a as 2.
        if (container.is_object()) return &(container[_open.back().key] = std::move(value));
        container.push_back(std::move(value));
        return &container.back();
    }
    bool Begin(json container) {
        _open.push_back({Insert(std::move(container)), {}});
        return true;
    }
    bool End() {
        _open.pop_back();
        return true;
    }

    std::string Pointer() const {
        std::string pointer;
        for (std::size_t i = 0; i < _open.size(); ++i) {
            const json& value = *_open[i].value;
            pointer += '/';
            if (value.is_array()) {
                // An array's last element is the one being read while it is still open.
                const bool childOpen = i + 1 < _open.size();
                pointer += std::to_string(value.size() - (childOpen ? 1 : 0));
                continue;
            }
            for (char c : _open[i].key) {
                if (c == '~') pointer += "~0";
                else if (c == '/')
                    pointer += "~1";
                else
                    pointer += c;
            }
        }
        return pointer.empty() ? "/" : pointer;
    }

    json& _root;
    std::vector<OpenValue> _open;
    JsonError _error;
};

}  // namespace

Result<nlohmann::json, JsonError> ParseJson(std::string_view text) {
    json root;
    TreeBuilder builder(root);
    if (!json::sax_parse(text, &builder)) return Failure(builder.error());
    return root;
}

std::string JsonError::Text() const { return fmt::format("{}: broken JSON at byte {}: {}", pointer, byte, reason); }

}  // namespace engine
