// A runtime's services: one of each type, made on first use, ended with the runtime in
// the reverse order of making; none without a runtime.
#include "engine/core/Service.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {
namespace {

std::vector<std::string> ended;

struct Plain {
    explicit Plain(Runtime&) {}
    ~Plain() { ended.emplace_back("plain"); }
};

// Makes a Plain while it is being made, so the Plain is made (and listed) first.
struct Dependent {
    explicit Dependent(Runtime& runtime) : plain(Service<Plain>(runtime)) {}
    ~Dependent() { ended.emplace_back("dependent"); }
    Plain& plain;
};

struct Late {
    explicit Late(Runtime&) {}
    ~Late() { ended.emplace_back("late"); }
};

TEST(Service, OneOfEachTypeEndingInTheReverseOrderOfMaking) {
    ended.clear();
    {
        TestRuntime rt;
        EXPECT_EQ(FindService<Dependent>(rt.runtime()), nullptr) << "finding makes nothing";
        Dependent& dependent = Service<Dependent>(rt.runtime());
        EXPECT_EQ(&Service<Dependent>(rt.runtime()), &dependent);
        EXPECT_EQ(&Service<Plain>(rt.runtime()), &dependent.plain);
        EXPECT_EQ(CurrentService<Late>(), &Service<Late>(rt.runtime()));
        EXPECT_EQ(FindCurrentService<Plain>(), &dependent.plain);
        EXPECT_TRUE(ended.empty());
    }
    EXPECT_EQ(ended, (std::vector<std::string>{"late", "dependent", "plain"}));
}

TEST(Service, NoneWithoutARuntime) {
    EXPECT_EQ(CurrentService<Plain>(), nullptr);
    EXPECT_EQ(FindCurrentService<Plain>(), nullptr);
}

}  // namespace
}  // namespace engine::testing
