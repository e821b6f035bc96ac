#pragma once
// CallMoment: calls one moment of a component so that an exception thrown by it is
// logged with the object's path and the moment's name instead of ending the frame.
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>

namespace engine {

template <class F>
void CallMoment(Component& c, const char* moment, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("core", "'{}' {}: {}", c.sceneObject().Path(), moment, e.what());
    }
}

}  // namespace engine
