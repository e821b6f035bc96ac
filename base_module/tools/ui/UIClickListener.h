#pragma once
// UIClickListener: one authored listener of a UIClickHandler: an object of the same
// file by path and an argument-free operation offered through ClickOperations.
//
//   {"type": "UIClickHandler", "listeners": [{"object": "Title", "operation": "LocalizedImage.SetSprite"}]}
//
// An operation nothing offers, a missing object or an object without the offering
// component fails the load, naming the file and the listener's field.
#include "engine/assets/FieldCodecFwd.h"

#include <functional>
#include <string>

namespace base_module {

struct UIClickListener {
    std::string object;          ///< authored: path of an object of the same file
    std::string operation;       ///< authored: "<Type>.<Operation>"
    std::function<void()> call;  ///< bound once the file's objects exist

    /// Reads {"object", "operation"} and defers the binding to the end of the file.
    static bool Read(const nlohmann::json& j, UIClickListener& listener, engine::ReadContext& ctx);
};

}  // namespace base_module

namespace engine {

template <>
struct FieldCodec<base_module::UIClickListener> {
    static bool Read(const nlohmann::json& j, base_module::UIClickListener& v, ReadContext& ctx) {
        return base_module::UIClickListener::Read(j, v, ctx);
    }
};

}  // namespace engine
