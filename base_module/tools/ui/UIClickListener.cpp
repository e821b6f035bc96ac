/*
 * Turns an authored pair of object path and operation name into a callable in two stages. Read
 * checks the fields and looks the operation up at once, then defers the object, which may not
 * exist yet; the deferred step binds the operation to that object and fills call. Until then call
 * is empty.
 */
#include "base_module/tools/ui/UIClickListener.h"

#include "base_module/tools/ui/ClickOperations.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

namespace base_module {

namespace {

bool ReadString(const nlohmann::json& j, const char* field, std::string& out, engine::ReadContext& ctx) {
    engine::ReadContext::Scope scope(ctx, field);
    auto it = j.find(field);
    if (it == j.end()) return ctx.Fail("missing");
    // The type is tested first because get<std::string> throws on a value that is not a string.
    if (!it->is_string() || it->get<std::string>().empty()) return ctx.Fail("expected a non-empty string");
    out = it->get<std::string>();
    return true;
}

}  // namespace

bool UIClickListener::Read(const nlohmann::json& j, UIClickListener& listener, engine::ReadContext& ctx) {
    listener = {};
    if (!j.is_object()) return ctx.Fail(R"(expected {"object": "<path>", "operation": "<Type>.<Operation>"})");
    for (const auto& [key, value] : j.items())
        if (key != "object" && key != "operation") {
            engine::ReadContext::Scope scope(ctx, key);
            return ctx.Fail("unknown field");
        }
    if (!ReadString(j, "object", listener.object, ctx) || !ReadString(j, "operation", listener.operation, ctx))
        return false;
    const ClickOperations::Operation* operation = ClickOperations::Find(listener.operation);
    if (!operation) {
        engine::ReadContext::Scope scope(ctx, "operation");
        return ctx.Fail("no click operation '" + listener.operation + "' (offered: " + ClickOperations::Names() + ")");
    }
    // The lambda writes through a reference to the listener, so the listener must stay at the same
    // address until the binding has run.
    ctx.DeferReference(listener.object, operation->check,
                       [&listener, operation](engine::SceneObject& target) -> engine::Result<> {
                           engine::Result<std::function<void()>> call = operation->bind(target);
                           if (!call) return engine::Failure(call.error());
                           listener.call = std::move(*call);
                           return {};
                       });
    return true;
}

}  // namespace base_module
