// InstanceSlot's three rules, walked through the same story: who is the instance before
// anything happens, after a first and a second candidate appear, after the first is
// destroyed, in a fresh runtime, and back in the first runtime after that one ended.
#include "engine/core/InstanceSlot.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

class Candidate : public ComponentOf<Candidate> {
public:
    std::string name;
};

// Made by the slot itself; numbered in the order made.
struct Made {
    Made() : serial(++made) {}
    int serial;
    static inline int made = 0;
};

// One rule seen through the story's steps: a candidate appears, the current instance.
struct Driver {
    virtual ~Driver() = default;
    virtual void Appear(Candidate& candidate) = 0;
    virtual std::string Current() = 0;
};

template <InstanceRule Rule>
struct Claiming : Driver {
    using Slot = InstanceSlot<Candidate, Rule>;
    void Appear(Candidate& candidate) override { Slot::Claim(candidate); }
    std::string Current() override {
        const Candidate* c = Slot::Current();
        return c ? c->name : "none";
    }
};

struct Making : Driver {
    using Slot = InstanceSlot<Made, InstanceRule::MadeOnFirstUse>;
    void Appear(Candidate&) override { Slot::Current(); }  // nothing to claim: a request
    std::string Current() override { return "made #" + std::to_string(Slot::Current()->serial - first + 1); }
    int first = Made::made + 1;  // the serial this driver's first instance will get
};

}  // namespace

TEST(InstanceSlot, EachRuleKeepsItsInstance) {
    struct Case {
        const char* rule;
        Driver& driver;
        std::vector<std::string> story;  // before, A appears, B appears, A destroyed, fresh runtime, back
    };
    Claiming<InstanceRule::FirstWins> firstWins;
    Claiming<InstanceRule::LatestWins> latestWins;
    Making madeOnFirstUse;
    const Case cases[] = {
        {"first wins", firstWins, {"none", "A", "A", "none", "none", "none"}},
        {"latest wins", latestWins, {"none", "A", "B", "B", "none", "B"}},
        {"made on first use", madeOnFirstUse, {"made #1", "made #1", "made #1", "made #1", "made #2", "made #1"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> story;
        TestRuntime rt;
        Scene& scene = rt.scene();
        std::map<std::string, Candidate*> candidates;
        for (const char* name : {"A", "B"}) {
            candidates[name] = &scene.CreateObject(name).AddComponent<Candidate>();
            candidates[name]->name = name;
        }
        story.push_back(c.driver.Current());
        c.driver.Appear(*candidates["A"]);
        story.push_back(c.driver.Current());
        c.driver.Appear(*candidates["B"]);
        story.push_back(c.driver.Current());
        DestroyImmediate(candidates["A"]->sceneObject());
        story.push_back(c.driver.Current());
        {
            TestRuntime fresh;
            story.push_back(c.driver.Current());
        }
        story.push_back(c.driver.Current());
        EXPECT_EQ(story, c.story) << c.rule;
    }
}

TEST(InstanceSlot, NoRuntimeFindsNone) {
    EXPECT_EQ((InstanceSlot<Candidate, InstanceRule::FirstWins>::Current()), nullptr);
    EXPECT_EQ((InstanceSlot<Candidate, InstanceRule::LatestWins>::Current()), nullptr);
    EXPECT_EQ((InstanceSlot<Made, InstanceRule::MadeOnFirstUse>::Current()), nullptr) << "nothing is made";
}
