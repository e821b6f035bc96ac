#pragma once
// AnimatorFixture: an enemy-like object ("Wolf" with a "model" child) whose Animator
// plays animators/Enemy.json, and a relay that records every event it receives.
#include "engine/RegisterEngineTypes.h"
#include "engine/animation/AnimationEventRelay.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "tests/engine/render/AssetFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// Idle loops with a "Step" at its end; Attack (paced by attack_speed) hits halfway and
// ends at 1; Die tips the model over and ends at 1. "die" reaches Die from any state.
inline constexpr const char* kEnemyController = R"({
  "parameters": [{"name": "attack", "type": "Trigger"}, {"name": "die", "type": "Trigger"},
                 {"name": "is_moving", "type": "Bool"},
                 {"name": "attack_speed", "type": "Float", "defaultFloat": 1}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 0.5, "loop": true, "events": [{"time": 1, "operation": "Step"}]},
    {"name": "Walk", "length": 1, "loop": true, "motion": {"kind": "Bob", "amplitude": 0.2}},
    {"name": "Attack", "length": 1, "speedParameter": "attack_speed",
     "events": [{"time": 1, "operation": "End"}, {"time": 0.5, "operation": "Hit"}]},
    {"name": "Die", "length": 1, "motion": {"kind": "TipOver", "amplitude": 90},
     "events": [{"time": 1, "operation": "End"}]}
  ],
  "transitions": [
    {"from": "AnyState", "to": "Die", "conditions": [{"parameter": "die"}]},
    {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "attack"}]},
    {"from": "Walk", "to": "Attack", "conditions": [{"parameter": "attack"}]},
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "is_moving"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "is_moving", "mode": "IfNot"}]},
    {"from": "Attack", "to": "Idle", "hasExitTime": true, "exitTime": 1}
  ]})";

struct Fired {
    std::string operation;
    std::string state;  ///< the animator's state when it fired
    float time;         ///< the animator's normalised time when it fired
};

class Recorder : public ComponentOf<Recorder, AnimationEventRelay> {
public:
    std::vector<Fired>* fired = nullptr;
    std::function<void()> onHit;

    Recorder() {
        Operation("Hit", &Recorder::Hit);
        Operation("End", &Recorder::End);
        Operation("Step", &Recorder::Step);
    }
    void Hit() {
        Note("Hit");
        if (onHit) onHit();
    }
    void End() { Note("End"); }
    void Step() { Note("Step"); }

private:
    void Note(const char* op) {
        auto* a = GetComponent<Animator>();
        if (fired && a) fired->push_back({op, std::string(a->CurrentStateName()), a->NormalizedTime()});
    }
};

class AnimatorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RegisterEngineTypes();
        files.Write("animators/Enemy.json", kEnemyController);
        rt = std::make_unique<TestRuntime>(files.Config());
        auto loaded = AssetDatabase::Of(rt->runtime()).Load<AnimatorController>("animators/Enemy");
        ASSERT_TRUE(loaded) << loaded.error();
        controller = std::move(*loaded);
    }

    /// A live "Wolf" with a "model" child, an Animator and (unless told not to) a Recorder.
    Animator& MakeWolf(bool withRecorder = true) {
        auto wolf = std::make_unique<SceneObject>("Wolf");
        wolf->CreateChild("model");
        if (withRecorder) wolf->AddComponent<Recorder>().fired = &fired;
        wolf->AddComponent<Animator>().controller = controller;
        SceneObject& live = rt->scene().AddRoot(std::move(wolf));
        return *live.GetComponent<Animator>();
    }

    std::vector<Fired> Only(const std::string& op) const {
        std::vector<Fired> out;
        for (const auto& f : fired)
            if (f.operation == op) out.push_back(f);
        return out;
    }

    AssetFiles files;
    std::unique_ptr<TestRuntime> rt;
    std::shared_ptr<const AnimatorController> controller;
    std::vector<Fired> fired;
};

}  // namespace engine::testing
