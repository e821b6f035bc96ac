/*
 * Runs a controller's state machine for one object. Bind takes up the assigned controller and
 * resets the parameter values; after that each Advance moves the normalised time, fires the events
 * passed, poses the model and tries the transitions, in that order. States are entered through
 * Enter, which also counts entries. Event handlers are game code that may destroy this component,
 * disable it or change its state, so the code after a call checks the life token and then that
 * count. State and parameter indices are used without range checks, so a controller must have
 * passed ResolveAnimatorController.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/core/CallMoment.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The child named "model", else the object itself when it is the animated model below
// an actor; never a scene root, whose transform belongs to physics and navigation.
Transform* DefaultModel(SceneObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (child.name() == "model" || child.name() == "Model") return &child.transform();
    }
    return object.Parent() ? &object.transform() : nullptr;
}
}  // namespace

void Animator::OnCreate() {
    _model = model ? model : Ref<Transform>(DefaultModel(sceneObject()));
    // Motions are evaluated from the rest pose, so it is recorded here, before this animator has
    // moved the model.
    if (Transform* m = _model.Get()) {
        _rest = LocalPose::Of(*m);
        _restKnown = true;
    }
}

void Animator::OnEnable() {
    _system = AnimationSystem::Current();
    _system->Add(*this);
    if (!controller)
        Log::Warning(LogTag::Animation, "object '{}' has an Animator without a controller", sceneObject().Path());
    Rebind();
}

void Animator::OnDisable() {
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

// Dropping the bound controller defeats the early return in Bind, so even an unchanged controller
// is set up again from its defaults.
void Animator::Rebind() {
    _bound.reset();
    Bind();
}

bool Animator::Bind() {
    // This makes repeated calls cheap, so the setters and Advance can each call Bind first and
    // pick up a newly assigned controller. Without a controller it falls through and returns false
    // below.
    if (_bound && _bound == controller) return true;
    _bound = controller;
    if (!_bound) {
        _state = -1;
        return false;
    }
    // Values share their index with the controller's parameters, so an index from FindParameter or
    // from the loader fits both lists.
    _values.assign(_bound->parameters.size(), Value{});
    for (std::size_t i = 0; i < _values.size(); ++i) {
        _values[i].on = _bound->parameters[i].defaultBool;
        _values[i].number = _bound->parameters[i].defaultFloat;
    }
    // One flag per event id. Ids run from 0 to eventCount - 1 across all states, and clearing the
    // flags lets each unheard event warn again after a rebind.
    _warnedEvents.assign(static_cast<std::size_t>(_bound->eventCount), false);
    // The search is repeated when nothing was authored or found at creation, since a model child
    // may have been added in the meantime.
    if (!_model && !model) _model = DefaultModel(sceneObject());
    Enter(_bound->defaultStateIndex, 0.0f);
    return true;
}

// Gives -1 for an unknown name, a wrong type or a controller assigned but not yet bound. The
// setters bind first; the const getters cannot, so until the next bind they answer false or 0.
int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
    if (!_bound || _bound != controller) return -1;
    const int index = _bound->FindParameter(name);
    if (index >= 0 && _bound->parameters[index].type == type) return index;
    // Warn once per name: game code sets some parameters every physics step.
    if (std::find(_warnedParameters.begin(), _warnedParameters.end(), name) == _warnedParameters.end()) {
        _warnedParameters.emplace_back(name);
        Log::Warning(LogTag::Animation, "controller '{}' on '{}': {}", _bound->name, sceneObject().Path(),
                     index < 0 ? fmt::format("no parameter named '{}'", name)
                               : fmt::format("parameter '{}' has another type", name));
    }
    return -1;
}

void Animator::SetTrigger(std::string_view parameter) {
    Bind();
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger); i >= 0) _values[i].on = true;
}

void Animator::ResetTrigger(std::string_view parameter) {
    Bind();
    if (int i = Parameter(parameter, AnimatorParameterType::Trigger); i >= 0) _values[i].on = false;
}

void Animator::SetBool(std::string_view parameter, bool value) {
    Bind();
    if (int i = Parameter(parameter, AnimatorParameterType::Bool); i >= 0) _values[i].on = value;
}

void Animator::SetFloat(std::string_view parameter, float value) {
    Bind();
    if (int i = Parameter(parameter, AnimatorParameterType::Float); i >= 0) _values[i].number = value;
}

bool Animator::GetBool(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Bool);
    return i >= 0 && _values[i].on;
}

float Animator::GetFloat(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Float);
    return i >= 0 ? _values[i].number : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view parameter) const {
    const int i = Parameter(parameter, AnimatorParameterType::Trigger);
    return i >= 0 && _values[i].on;
}

const AnimatorState* Animator::CurrentState() const {
    if (!_bound || _state < 0) return nullptr;
    return &_bound->states[_state];
}

std::string_view Animator::CurrentStateName() const {
    const AnimatorState* s = CurrentState();
    return s ? std::string_view(s->name) : std::string_view();
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    if (!Bind()) return false;
    const int index = _bound->FindState(state);
    if (index < 0) {
        Log::Warning(LogTag::Animation, "controller '{}' on '{}': no state named '{}' to play", _bound->name,
                     sceneObject().Path(), state);
        return false;
    }
    // A negative start is raised to 0, but one above 1 is kept. No event fires here; those exactly
    // at the start time wait for the next Advance.
    Enter(index, std::max(normalizedTime, 0.0f));
    return true;
}

// Puts the model back to rest first, because the new state may have no motion and would otherwise
// keep the old state's last pose. The entry count rises even when the same state is entered again,
// so an event loop still running for the earlier entry stops.
void Animator::Enter(int state, float normalizedTime) {
    if (_posed)
        if (Transform* m = _model.Get()) _rest.ApplyTo(*m);
    _posed = false;
    _state = state;
    _time = normalizedTime;
    _fresh = true;
    ++_entries;
    ApplyMotion();
}

bool Animator::StillHere(std::uint32_t entries) const {
    // Callers test their life token first: no member may run once we are destroyed.
    return IsActiveAndEnabled() && entries == _entries;
}

void Animator::Advance(float dt) {
    if (!Bind() || dt <= 0.0f) return;
    const AnimatorState& state = _bound->states[_state];
    // The rate is in plays per second: length 0.8 at speed 1 with a speed parameter of 2 gives
    // 2.5, so a frame of 0.02 s adds 0.05 to the normalised time.
    double rate = double(state.speed) * double(speed) / double(state.length);
    if (state.speedParameterIndex >= 0) rate *= double(_values[state.speedParameterIndex].number);
    const double from = _time;
    // A negative speed or parameter counts as 0, so time stands still and does not run backwards.
    const double to = from + double(dt) * std::max(rate, 0.0);
    // Time is stored before the events fire, so a handler reads the new time, and a handler that
    // calls Play does not have its start time overwritten afterwards.
    _time = to;
    const bool fresh = _fresh;
    _fresh = false;

    // The local shared pointer keeps the life flag readable even if a handler destroys this
    // animator.
    const std::shared_ptr<detail::Life> life = LifeToken();
    const std::uint32_t entries = _entries;
    FireEvents(state, from, to, fresh);
    if (!life->alive || !StillHere(entries)) return;
    ApplyMotion();
    TryTransitions();
}

void Animator::FireEvents(const AnimatorState& state, double from, double to, bool includeFrom) {
    if (state.events.empty()) return;
    const std::shared_ptr<detail::Life> life = LifeToken();
    const std::uint32_t entries = _entries;
    // A looping state passes each event once per loop: at loop k, event e sits at k + e.
    // Loops are counted in integers: at a time of 1e28, k + 1 is k again.
    const double lastLoop = state.loop ? std::floor(to) : 0.0;
    // Going from 0.9 to 2.1 in a looping state touches loops 0, 1 and 2. An event at 0.5 is then
    // tested at 0.5, 1.5 and 2.5, and only 1.5 lies in the span.
    const double spanned = state.loop ? lastLoop - std::floor(from) + 1.0 : 1.0;
    // The comparison is made in double before the cast, because a huge span would not fit an int.
    const int loops = spanned < kMaxLoopsFiredPerFrame ? static_cast<int>(spanned) : kMaxLoopsFiredPerFrame;
    for (int n = loops - 1; n >= 0; --n) {
        const double k = lastLoop - n;
        for (const AnimationEvent& e : state.events) {
            const double at = k + double(e.time);
            // The span excludes its start and includes its end, so an event exactly on a frame
            // boundary fires in one of the two frames, not both. Only the first advance after an
            // entry includes the start.
            if ((at > from || (includeFrom && at == from)) && at <= to) {
                Fire(e, state);
                if (!life->alive || !StillHere(entries)) return;
            }
        }
    }
}

void Animator::Fire(const AnimationEvent& event, const AnimatorState& state) {
    const std::shared_ptr<detail::Life> life = LifeToken();
    SceneObject& object = sceneObject();
    bool handled = false;
    // The count is read again on each turn because an operation may add or remove components.
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        auto* relay = ComponentCast<AnimationEventRelay>(&object.ComponentAt(i));
        if (!relay) continue;
        // A relay's operation that throws still handled the event; the others still run.
        bool received = true;
        const auto what = [&] { return "animation event '" + event.operation + "'"; };
        CallContained(LogTag::Animation, *relay, what, [&] { received = relay->Receive(event.operation); });
        handled = received || handled;
        if (!life->alive) return;
    }
    if (handled || _warnedEvents[event.id]) return;
    _warnedEvents[event.id] = true;
    Log::Warning(LogTag::Animation,
                 "controller '{}': event '{}' of state '{}' (at {}) has no receiver: no AnimationEventRelay on '{}' "
                 "offers an operation of that name",
                 _bound->name, event.operation, state.name, event.time, object.Path());
}

bool Animator::Allows(const AnimatorTransition& t) const {
    // The time is not wrapped to one loop, so an exit time of 2.5 in a looping state means halfway
    // through the third play.
    if (t.hasExitTime && _time < double(t.exitTime)) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const Value& v = _values[c.parameterIndex];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If: holds = v.on; break;
            case ConditionMode::IfNot: holds = !v.on; break;
            case ConditionMode::Greater: holds = v.number > c.threshold; break;
            case ConditionMode::Less: holds = v.number < c.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

// Uses up just the triggers this transition tested; other triggers, bools and floats keep their
// values. They are cleared before the new state is entered.
void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (_bound->parameters[c.parameterIndex].type == AnimatorParameterType::Trigger)
            _values[c.parameterIndex].on = false;
    Enter(t.toIndex, 0.0f);
}

bool Animator::TryTransitions() {
    for (int index : _bound->anyStateTransitions) {
        const AnimatorTransition& t = _bound->transitions[index];
        // Without this skip, a bool condition that stays true would re-enter its target every
        // frame and hold it at time 0.
        if (t.toIndex == _state && !t.canTransitionToSelf) continue;
        if (Allows(t)) {
            Take(t);
            return true;
        }
    }
    for (int index : _bound->states[_state].transitions) {
        const AnimatorTransition& t = _bound->transitions[index];
        if (Allows(t)) {
            Take(t);
            return true;
        }
    }
    return false;
}

void Animator::ApplyMotion() {
    const AnimatorState& state = _bound->states[_state];
    if (state.motion.kind == MotionKind::None) return;
    Transform* m = _model.Get();
    if (!m) return;
    // Covers a model that was found only after OnCreate: its pose is recorded before the first
    // motion touches it.
    if (!_restKnown) {
        _rest = LocalPose::Of(*m);
        _restKnown = true;
    }
    // A looping state wraps, so 2.5 becomes 0.5; any other state holds the end of its motion once
    // past 1.
    const double phase = state.loop ? _time - std::floor(_time) : std::min(_time, 1.0);
    // Starting from the rest pose, not the current one, keeps offsets from adding up frame after
    // frame.
    EvaluateMotion(state.motion, _rest, static_cast<float>(phase)).ApplyTo(*m);
    _posed = true;
}

// Each value adds both its fields whatever its type, so the order and number of hashed items
// depend only on the parameter list.
void Animator::HashState(StateHasher& hasher) const {
    hasher.Add(static_cast<std::int64_t>(_state));
    hasher.Add(static_cast<float>(_time));
    for (const Value& v : _values) {
        hasher.Add(static_cast<std::int64_t>(v.on));
        hasher.Add(v.number);
    }
}

}  // namespace engine
