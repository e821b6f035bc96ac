/*
 * Passes changes of the enabled flag to the owning object and routines to the current runtime's
 * scheduler. Both depend on the component's state: a routine starts only while it is live.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Component::~Component() = default;

const ComponentType& Component::componentType() const { return detail::kComponentTypeOf<Component, void>; }

Transform& Component::transform() const { return _owner->transform(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    // The new flag is kept even when this returns early, but an unattached, inactive, not yet
    // created or dying component makes no transition here.
    if (!_owner || !_owner->activeInHierarchy() || !_created || _destroying) return;
    if (enabled) _owner->GoLive(*this);
    else
        _owner->GoDown(*this, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_live) {
        // As engines do: a routine needs an active owner; it would never be resumed.
        Log::Warning(LogTag::Core, "'{}': cannot start a routine on an inactive component",
                     _owner ? _owner->Path() : std::string("?"));
        return {};
    }
    return Runtime::Current().routines().Start(std::move(routine), *this);
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.IsSet()) Runtime::Current().routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    // With a zero count the runtime is not touched at all.
    if (_routineCount > 0) Runtime::Current().routines().StopAll(*this);
}

}  // namespace engine
