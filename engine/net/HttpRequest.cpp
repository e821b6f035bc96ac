/*
 * Finds header fields by linear search: setting one ignores the case of its name, while reading
 * one from an answer needs the lower-case name under which it was stored.
 */
#include "engine/net/HttpRequest.h"

#include <strings.h>

namespace engine {

void HttpRequest::SetHeader(std::string name, std::string value) {
    for (auto& [existing, old] : headers) {
        if (existing.size() == name.size() && ::strncasecmp(existing.c_str(), name.c_str(), name.size()) == 0) {
            old = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

const std::string* HttpResponse::Header(std::string_view lowerName) const {
    for (const auto& [name, value] : headers)
        if (name == lowerName) return &value;
    return nullptr;
}

}  // namespace engine
