#pragma once
// Contained calls: the engine calls code it does not own (component moments, event
// listeners, routine steps, contact and click handlers, animation events, frame hooks)
// through these, so that an exception thrown there is logged with the folder's tag, the
// object's path and what threw, and the frame goes on instead of unwinding to main.
//
//   CallContained(LogTag::Ui, component, "OnPointerClick", [&] { handler.OnPointerClick(data); });
//
// The path is only built when something threw: the normal path allocates nothing.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

#include <concepts>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

/// "Level-3/Spawn/2": the scene's name, then the object's path in it.
inline std::string PathOf(const SceneObject& o) {
    const Scene* scene = o.scene();
    return scene ? scene->name() + "/" + o.Path() : o.Path();
}
inline std::string PathOf(const Component& c) { return PathOf(c.sceneObject()); }

/// What a log line names: an object by its path, a name as it is, or a callable's
/// answer (for a caller that spells a name out only if something threw).
template <class T>
auto Named(const T& x) {
    if constexpr (std::invocable<const T&>) return x();
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string_view(x);
    else
        return PathOf(x);
}

/// Logs the exception being handled; call it only inside a catch block.
template <class Where, class What>
void LogContained(LogTag tag, const Where& where, const What& what) {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(tag, "'{}' {}: {}", Named(where), Named(what), e.what());
    } catch (...) {
        Log::Error(tag, "'{}' {}: an exception that is not a std::exception", Named(where), Named(what));
    }
}

template <class Where, class What, class F>
void CallContained(LogTag tag, const Where& where, const What& what, F&& call) {
    try {
        std::forward<F>(call)();
    } catch (...) {
        LogContained(tag, where, what);
    }
}

/// One moment of a component (OnUpdate...).
template <class F>
void CallMoment(Component& c, const char* moment, F&& call) {
    CallContained(LogTag::Core, c, moment, std::forward<F>(call));
}

}  // namespace engine
