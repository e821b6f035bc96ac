// BM_AnimatorUpdate100: one frame of 100 enemy-like animators (a looping bob, attacks
// with hit and end events through a relay, triggers set every few frames), stepped
// through the real runtime. allocs_per_frame must stay 0.
#include "bench/AllocationCounter.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/ReadContext.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

class CountingRelay : public AnimationEventRelay {
public:
    int hits = 0;
    CountingRelay() {
        Operation("Hit", &CountingRelay::Hit);
        Operation("EndAttack", &CountingRelay::EndAttack);
        Operation("Step", &CountingRelay::Step);
    }
    void Hit() { ++hits; }
    void EndAttack() { ++hits; }
    void Step() { ++hits; }
};

std::shared_ptr<const AnimatorController> EnemyController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "bench/Enemy";
    c->parameters = {{"attack", AnimatorParameterType::Trigger},
                     {"is_moving", AnimatorParameterType::Bool},
                     {"attack_speed", AnimatorParameterType::Float, false, 1.5f}};
    AnimatorState idle{"Idle", 0.6f};
    idle.loop = true;
    idle.motion.kind = MotionKind::Bob;
    idle.events = {{1.0f, "Step"}};
    AnimatorState walk{"Walk", 0.4f};
    walk.loop = true;
    walk.motion.kind = MotionKind::Shake;
    AnimatorState attack{"Attack", 0.8f};
    attack.speedParameter = "attack_speed";
    attack.motion.kind = MotionKind::Lunge;
    attack.events = {{0.5f, "Hit"}, {1.0f, "EndAttack"}};
    c->states = {idle, walk, attack};
    auto when = [](const char* p, ConditionMode m) { return AnimatorCondition{p, m}; };
    c->transitions = {
        {"AnyState", "Attack", {when("attack", ConditionMode::If)}},
        {"Idle", "Walk", {when("is_moving", ConditionMode::If)}},
        {"Walk", "Idle", {when("is_moving", ConditionMode::IfNot)}},
        {"Attack", "Idle", {}, true, 1.0f},
    };
    ReadContext ctx("bench/Enemy", nullptr);
    if (!ResolveAnimatorController(*c, ctx)) return nullptr;
    return c;
}

void BM_AnimatorUpdate100(benchmark::State& state) {
    Runtime runtime({.seed = 1});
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
        animators.push_back(scene.AddRoot(std::move(wolf)).GetComponent<Animator>());
    }
    int frame = 0;
    auto drive = [&] {
        // Every animator gets a new order every 25 frames, staggered across the set.
        for (std::size_t i = 0; i < animators.size(); ++i) {
            const int phase = (frame + int(i)) % 25;
            if (phase == 0) animators[i]->SetTrigger("attack");
            if (phase == 10) animators[i]->SetBool("is_moving", (frame / 25 + int(i)) % 2 == 0);
        }
        runtime.Step();
        ++frame;
    };
    for (int i = 0; i < 200; ++i) drive();  // every state and event visited once

    const auto before = bench::AllocationCount();
    for (auto _ : state) drive();
    state.counters["allocs_per_frame"] = bench::AllocsPerFrame(before, state);
}
BENCHMARK(BM_AnimatorUpdate100);

}  // namespace
