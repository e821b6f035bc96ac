// BM_AnimatorUpdate100: one frame of 100 enemy-like animators (a looping bob, attacks
// with hit and end events through a relay, triggers set every few frames), stepped
// through the real runtime. allocs_per_frame must stay 0.
#include "bench/AllocationCounter.h"
#include "bench/BenchRuntime.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

// Receives the animation events and does nothing but count them, so the benchmark can prove that
// events fire without adding work of its own.
class CountingRelay : public AnimationEventRelay {
public:
    int hits = 0;
    CountingRelay() {
        // These names must match the event names in EnemyController, which is how an event finds
        // its method.
        Operation("Hit", &CountingRelay::Hit);
        Operation("EndAttack", &CountingRelay::EndAttack);
        Operation("Step", &CountingRelay::Step);
    }
    void Hit() { ++hits; }
    void EndAttack() { ++hits; }
    void Step() { ++hits; }
};

AnimatorState State(const char* name, float length, bool loop, MotionKind motion) {
    AnimatorState s;
    s.name = name;
    s.length = length;
    s.loop = loop;
    s.motion.kind = motion;
    return s;
}

// With a parameter the transition waits for that condition. With null it leaves on exit time
// instead, and mode is ignored.
AnimatorTransition Transition(const char* from, const char* to, const char* parameter, ConditionMode mode) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    if (parameter) {
        AnimatorCondition c;
        c.parameter = parameter;
        c.mode = mode;
        t.conditions.push_back(c);
    } else {
        t.hasExitTime = true;
    }
    return t;
}

// Builds the one controller that all the animators share, or returns null when it does not
// resolve.
std::shared_ptr<const AnimatorController> EnemyController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "bench/Enemy";
    for (auto [name, type] :
         {std::pair{"attack", AnimatorParameterType::Trigger}, std::pair{"is_moving", AnimatorParameterType::Bool},
          std::pair{"attack_speed", AnimatorParameterType::Float}}) {
        AnimatorParameter p;
        p.name = name;
        p.type = type;
        p.defaultFloat = 1.5f;
        c->parameters.push_back(p);
    }
    AnimatorState idle = State("Idle", 0.6f, true, MotionKind::Bob);
    idle.events.push_back({1.0f, "Step", 0});
    AnimatorState attack = State("Attack", 0.8f, false, MotionKind::Lunge);
    attack.speedParameter = "attack_speed";
    attack.events = {{0.5f, "Hit", 0}, {1.0f, "EndAttack", 0}};
    c->states = {idle, State("Walk", 0.4f, true, MotionKind::Shake), attack};
    // Attack can start from any state and returns to Idle by exit time. Idle and Walk switch on
    // the two values of is_moving.
    c->transitions = {Transition("AnyState", "Attack", "attack", ConditionMode::If),
                      Transition("Idle", "Walk", "is_moving", ConditionMode::If),
                      Transition("Walk", "Idle", "is_moving", ConditionMode::IfNot),
                      Transition("Attack", "Idle", nullptr, ConditionMode::If)};
    ReadContext ctx("bench/Enemy", nullptr);
    if (!ResolveAnimatorController(*c, ctx)) return nullptr;
    return c;
}

// Sets up the herd, warms it up, then counts allocations and events over the timed frames only.
void BM_AnimatorUpdate100(benchmark::State& state) {
    bench::BenchRuntime runtime({.seed = 1});
    Scene& scene = runtime.scenes().CreateScene("Bench");
    auto controller = EnemyController();
    if (!controller) {
        state.SkipWithError("controller does not resolve");
        return;
    }
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        auto wolf = std::make_unique<SceneObject>("Wolf");
        wolf->CreateChild("model");
        wolf->AddComponent<CountingRelay>();
        wolf->AddComponent<Animator>().controller = controller;
        // The scene owns the object from here on. The raw pointers stay good because the runtime
        // outlives this vector.
        animators.push_back(scene.AddRoot(std::move(wolf)).GetComponent<Animator>());
    }
    int frame = 0;
    auto drive = [&] {
        // Every animator gets a new order every 25 frames, staggered across the set.
        for (std::size_t i = 0; i < animators.size(); ++i) {
            // With 100 animators and 25 phases, four attack and four change is_moving on each
            // frame. Animator 0 attacks on frames 0, 25 and 50.
            const int phase = (frame + int(i)) % 25;
            if (phase == 0) animators[i]->SetTrigger("attack");
            // The order alternates from one round to the next: animator 0 gets true on frame 10
            // and false on frame 35.
            if (phase == 10) animators[i]->SetBool("is_moving", (frame / 25 + int(i)) % 2 == 0);
        }
        runtime.Step();
        ++frame;
    };
    // 200 frames are eight full rounds, so each animator has had eight attack triggers and eight
    // is_moving orders before counting starts.
    for (int i = 0; i < 200; ++i) drive();  // every state and event visited once

    auto events = [&] {
        long long n = 0;
        for (Animator* a : animators) n += a->GetComponent<CountingRelay>()->hits;
        return n;
    };
    // The hits are never reset, so the warm-up's share is taken off later. This sum comes before
    // the allocation count, which keeps its own cost out of the result.
    const long long eventsBefore = events();
    const auto before = bench::AllocationCount();
    for (auto _ : state) drive();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
    // Shows the frames measured really fire events and switch states.
    state.counters["events_per_frame"] =
        state.iterations() ? double(events() - eventsBefore) / double(state.iterations()) : 0.0;
}
BENCHMARK(BM_AnimatorUpdate100);

}  // namespace
