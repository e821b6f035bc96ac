// Reading and checking animator controller files: every mistake an author can make
// in one (a transition to a missing state, an unknown parameter, a zero length...)
// fails the load with the file and the JSON path of the field at fault.
#include "engine/animation/AnimatorController.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ReadContext.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {

using Scope = ReadContext::Scope;

std::string StateList(const AnimatorController& c) {
    std::string names;
    for (const auto& s : c.states) names += (names.empty() ? "" : ", ") + s.name;
    return names;
}

const char* TypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger: return "trigger";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Float: return "float";
    }
    return "?";
}

// Fields missing from the file keep their defaults, while an unknown key fails, so a misspelt one
// is reported and not silently ignored.
bool ReadTop(const nlohmann::json& j, AnimatorController& c, ReadContext& ctx) {
    if (!j.is_object()) return ctx.Fail(std::string("expected an object, got ") + detail::JsonTypeName(j));
    for (const auto& [key, value] : j.items()) {
        // While a Scope lives, its key is part of the path that ctx.Fail reports; it ends with the
        // loop turn.
        Scope scope(ctx, key);
        bool ok = true;
        if (key == "parameters") ok = FieldCodec<std::vector<AnimatorParameter>>::Read(value, c.parameters, ctx);
        else if (key == "defaultState")
            ok = FieldCodec<std::string>::Read(value, c.defaultState, ctx);
        else if (key == "states")
            ok = FieldCodec<std::vector<AnimatorState>>::Read(value, c.states, ctx);
        else if (key == "transitions")
            ok = FieldCodec<std::vector<AnimatorTransition>>::Read(value, c.transitions, ctx);
        else
            return ctx.Fail("unknown field '" + key + "' (expected parameters, defaultState, states, transitions)");
        if (!ok) return false;
    }
    return true;
}

bool CheckParameters(AnimatorController& c, ReadContext& ctx) {
    Scope list(ctx, "parameters");
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < c.parameters.size(); ++i) {
        Scope item(ctx, i);
        Scope field(ctx, "name");
        const auto& name = c.parameters[i].name;
        if (name.empty()) return ctx.Fail("a parameter needs a name");
        // The insertion reports false for a name already in the set. Unique names matter because
        // FindParameter returns the first match, which would hide a second one.
        if (!seen.insert(name).second) return ctx.Fail("parameter '" + name + "' is declared twice");
    }
    return true;
}

// The id counter is the controller's eventCount and carries on from state to state: with two
// events in the first state and three in the second, the ids are 0 to 1 and 2 to 4, and the count
// ends at 5.
bool CheckEvents(AnimatorState& state, int& nextId, ReadContext& ctx) {
    Scope list(ctx, "events");
    for (std::size_t i = 0; i < state.events.size(); ++i) {
        Scope item(ctx, i);
        auto& e = state.events[i];
        // Written as a negated range so that NaN, which fails every comparison, is rejected too.
        if (!(e.time >= 0.0f && e.time <= 1.0f)) {
            Scope field(ctx, "time");
            return ctx.Fail(fmt::format("event time is normalised: expected 0 to 1, got {}", e.time));
        }
        if (e.operation.empty()) {
            Scope field(ctx, "operation");
            return ctx.Fail("an event needs the name of the operation it calls");
        }
    }
    // Sorting comes after the checks so that errors carry the index the author sees in the file.
    // It is stable, so events at the same time keep their file order, and the Animator fires them
    // in that order within a loop.
    std::stable_sort(state.events.begin(), state.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    for (auto& e : state.events) e.id = nextId++;
    return true;
}

// Needs the parameters read and checked already, because speed parameters are looked up here by
// name.
bool CheckStates(AnimatorController& c, ReadContext& ctx) {
    Scope list(ctx, "states");
    if (c.states.empty()) return ctx.Fail("a controller needs at least one state");
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < c.states.size(); ++i) {
        Scope item(ctx, i);
        auto& s = c.states[i];
        {
            Scope field(ctx, "name");
            if (s.name.empty()) return ctx.Fail("a state needs a name");
            if (s.name == AnimatorController::kAnyState)
                return ctx.Fail(fmt::format("'{}' names every state in transitions; pick another state name",
                                            AnimatorController::kAnyState));
            if (!seen.insert(s.name).second) return ctx.Fail("state '" + s.name + "' is declared twice");
        }
        // The Animator divides by the length, so zero must not get through. The negated comparison
        // catches NaN and isfinite catches infinity.
        if (!(s.length >= AnimatorState::kMinLength) || !std::isfinite(s.length)) {
            Scope field(ctx, "length");
            return ctx.Fail(fmt::format("length is in seconds and must be at least {}, got {}",
                                        AnimatorState::kMinLength, s.length));
        }
        // A speed of 0 is allowed and freezes the state's time.
        if (!(s.speed >= 0.0f) || !std::isfinite(s.speed)) {
            Scope field(ctx, "speed");
            return ctx.Fail(fmt::format("speed must be 0 or more, got {}", s.speed));
        }
        if (!s.speedParameter.empty()) {
            Scope field(ctx, "speedParameter");
            // The index is kept so that Advance can read the value each frame without a search by
            // name.
            s.speedParameterIndex = c.FindParameter(s.speedParameter);
            if (s.speedParameterIndex < 0) return ctx.Fail("no parameter named '" + s.speedParameter + "'");
            if (c.parameters[s.speedParameterIndex].type != AnimatorParameterType::Float)
                return ctx.Fail("speed parameter '" + s.speedParameter + "' must be a float");
        }
        if (!CheckEvents(s, c.eventCount, ctx)) return false;
    }
    // With no default named, the index stays 0, the first state; the check above ensures there is
    // one.
    if (!c.defaultState.empty()) {
        Scope field(ctx, "defaultState");
        c.defaultStateIndex = c.FindState(c.defaultState);
        if (c.defaultStateIndex < 0)
            return ctx.Fail("no state named '" + c.defaultState + "' (the states are " + StateList(c) + ")");
    }
    return true;
}

bool CheckCondition(const AnimatorController& c, AnimatorCondition& condition, ReadContext& ctx) {
    {
        Scope field(ctx, "parameter");
        condition.parameterIndex = c.FindParameter(condition.parameter);
        if (condition.parameterIndex < 0) return ctx.Fail("no parameter named '" + condition.parameter + "'");
    }
    const auto type = c.parameters[condition.parameterIndex].type;
    const bool onOff = condition.mode == ConditionMode::If || condition.mode == ConditionMode::IfNot;
    // If and IfNot read a value's on flag, Greater and Less its number, so a mode that does not
    // fit the type would test a field the setters leave alone. For example, a bool with IfNot
    // passes, while a trigger with IfNot or a float with If fails.
    const bool fits = type == AnimatorParameterType::Float     ? !onOff
                      : type == AnimatorParameterType::Trigger ? condition.mode == ConditionMode::If
                                                               : onOff;
    if (!fits) {
        Scope field(ctx, "mode");
        return ctx.Fail(
            fmt::format("{} parameter '{}' cannot be tested this way (triggers take If, bools If or "
                        "IfNot, floats Greater or Less)",
                        TypeName(type), condition.parameter));
    }
    return true;
}

bool CheckTransitions(AnimatorController& c, ReadContext& ctx) {
    Scope list(ctx, "transitions");
    for (std::size_t i = 0; i < c.transitions.size(); ++i) {
        Scope item(ctx, i);
        auto& t = c.transitions[i];
        // An AnyState transition keeps fromIndex at -1, which below decides the list it goes into.
        if (t.from != AnimatorController::kAnyState) {
            Scope field(ctx, "from");
            t.fromIndex = c.FindState(t.from);
            if (t.fromIndex < 0)
                return ctx.Fail("no state named '" + t.from + "' (the states are " + StateList(c) + ", or AnyState)");
        }
        {
            Scope field(ctx, "to");
            t.toIndex = c.FindState(t.to);
            if (t.toIndex < 0) return ctx.Fail("no state named '" + t.to + "' (the states are " + StateList(c) + ")");
        }
        // Values above 1 are accepted because a state's time keeps growing past its first play.
        // NaN fails the negated test.
        if (t.hasExitTime && !(t.exitTime >= 0.0f)) {
            Scope field(ctx, "exitTime");
            return ctx.Fail(fmt::format("exit time must be 0 or more, got {}", t.exitTime));
        }
        Scope conditions(ctx, "conditions");
        if (t.conditions.empty() && !t.hasExitTime)
            return ctx.Fail("a transition without conditions needs hasExitTime, or it would fire every frame");
        for (std::size_t k = 0; k < t.conditions.size(); ++k) {
            Scope condition(ctx, k);
            if (!CheckCondition(c, t.conditions[k], ctx)) return false;
        }
        // Indices are appended in file order, and the Animator takes the first transition that is
        // allowed, so the order in the file is the priority. They point into c.transitions, which
        // must not be reordered afterwards.
        if (t.fromIndex < 0) c.anyStateTransitions.push_back(static_cast<int>(i));
        else
            c.states[t.fromIndex].transitions.push_back(static_cast<int>(i));
    }
    return true;
}

}  // namespace

// A linear, case-sensitive search that gives -1 when nothing matches. The loader stores its
// results as indices, so running states do not repeat it.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

// The order matters: states refer to parameters, and transitions refer to both. The first failure
// stops the chain. Run it once per controller, since event ids and transition lists are added to
// what is already there.
bool ResolveAnimatorController(AnimatorController& controller, ReadContext& ctx) {
    return CheckParameters(controller, ctx) && CheckStates(controller, ctx) && CheckTransitions(controller, ctx);
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path, ReadContext& ctx) {
    auto j = ctx.ParseFile(path);
    if (!j) return nullptr;
    return ReadAnimatorController(*j, ctx);
}

// The controller is filled in while still mutable and handed out as const, because animators share
// it. On any error the half-read object is dropped and the caller gets null, with the reason in
// ctx.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& json, ReadContext& ctx) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = ctx.file();
    if (!ReadTop(json, *controller, ctx) || !ResolveAnimatorController(*controller, ctx)) return nullptr;
    return controller;
}

}  // namespace engine
