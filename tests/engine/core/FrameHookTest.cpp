// Frame hooks: the phases run in frame order, hooks of one phase by their order key
// whatever the order they were made in, and a ScopedFrameHook leaves with its owner.
#include "engine/core/Runtime.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::testing {
namespace {

struct NamedHook : FrameHook {
    NamedHook(Runtime& runtime, FramePhase phase, std::string name, std::vector<std::string>& journal, int order = 0)
        : _name(std::move(name)), _journal(journal), _hook(runtime, phase, *this, order) {}
    void RunPhase(FramePhase) override { _journal.push_back(_name); }

    std::string _name;
    std::vector<std::string>& _journal;
    ScopedFrameHook _hook;
};

TEST(FrameHook, PhasesRunInFrameOrder) {
    TestRuntime rt;
    std::vector<std::string> journal;
    const std::pair<FramePhase, const char*> phases[] = {
        {FramePhase::Render, "render"},
        {FramePhase::UiLayout, "ui layout"},
        {FramePhase::Effects, "effects"},
        {FramePhase::Animation, "animation"},
        {FramePhase::Navigation, "navigation"},
        {FramePhase::UiEvents, "ui events"},
        {FramePhase::PhysicsWorldStep, "physics"},
        {FramePhase::Services, "services"},
        {FramePhase::Input, "input"},
    };
    std::vector<std::unique_ptr<NamedHook>> hooks;
    for (const auto& [phase, name] : phases)
        hooks.push_back(std::make_unique<NamedHook>(rt.runtime(), phase, name, journal));
    rt.Frames(1);  // one frame of 0.02 s: exactly one physics step
    EXPECT_EQ(journal, (std::vector<std::string>{"input", "services", "physics", "ui events", "navigation", "animation",
                                                 "effects", "ui layout", "render"}));
}

TEST(FrameHook, OrderKeysDecideWithinAPhaseAndTiesKeepTheOrderAdded) {
    TestRuntime rt;
    std::vector<std::string> journal;
    NamedHook late(rt.runtime(), FramePhase::Services, "late", journal, 1);
    NamedHook first(rt.runtime(), FramePhase::Services, "first", journal, 0);
    NamedHook lateToo(rt.runtime(), FramePhase::Services, "late too", journal, 1);
    NamedHook earliest(rt.runtime(), FramePhase::Services, "earliest", journal, -1);
    rt.Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"earliest", "first", "late", "late too"}));
}

TEST(FrameHook, AScopedHookLeavesWithItsOwner) {
    TestRuntime rt;
    std::vector<std::string> journal;
    auto hook = std::make_unique<NamedHook>(rt.runtime(), FramePhase::Render, "render", journal);
    rt.Frames(1);
    hook.reset();
    rt.Frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"render"});
}

// One hook of a phase removes a later one and adds another while the phase runs: the
// removed one is never called, the added one takes its turn from this very pass on.
TEST(FrameHook, HooksMayLeaveAndJoinWhileTheirPhaseRuns) {
    TestRuntime rt;
    std::vector<std::string> journal;
    std::unique_ptr<NamedHook> doomed, joined;
    struct Changer : FrameHook {
        std::function<void()> change;
        void RunPhase(FramePhase) override {
            if (change) change();
            change = nullptr;
        }
    } changer;
    rt.runtime().AddFrameHook(FramePhase::Render, &changer, -1);
    doomed = std::make_unique<NamedHook>(rt.runtime(), FramePhase::Render, "doomed", journal);
    changer.change = [&] {
        doomed.reset();
        joined = std::make_unique<NamedHook>(rt.runtime(), FramePhase::Render, "joined", journal);
    };
    rt.Frames(2);
    rt.runtime().RemoveFrameHook(FramePhase::Render, &changer);
    EXPECT_EQ(journal, (std::vector<std::string>{"joined", "joined"}));
}

}  // namespace
}  // namespace engine::testing
