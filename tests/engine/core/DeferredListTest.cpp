// DeferredList: the one list the runtime's moment lists, the services' lists and events
// stand on. Removal during a walk is deferred; the order never changes.
#include "engine/core/DeferredList.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace engine;

namespace {

struct Item {
    std::string name;
};

// The list holds plain pointers and does not own the items, so they must outlive it.
DeferredList<Item*> ListOf(std::initializer_list<Item*> items) {
    DeferredList<Item*> list;
    for (Item* item : items) list.Add(item);
    return list;
}

// This is itself a walk, so calling it from inside a visit makes a nested one. Removed items are
// left out of the result.
std::string Names(DeferredList<Item*>& list) {
    std::string names;
    list.ForEach([&](Item& i) { names += i.name; });
    return names;
}

}  // namespace

TEST(DeferredList, AWalkSkipsWhatLeavesAndLeavesWhatJoinsToTheNextWalk) {
    Item a{"a"}, b{"b"}, c{"c"}, d{"d"};
    DeferredList<Item*> list = ListOf({&a, &b, &c});
    std::string visited;
    list.ForEach([&](Item& i) {
        visited += i.name;
        if (&i == &a) {
            list.Remove(&b);  // a later one leaves: never visited
            list.Add(&d);     // joins: from the next walk on
        }
        if (&i == &c) list.Remove(&c);  // leaves while visited
        // Size counts places, not live items: three at the start plus the one added for d makes 4
        // at both visits, although b and later c have left.
        EXPECT_EQ(list.Size(), 4u) << "no closing up inside a walk";
    });
    EXPECT_EQ(visited, "ac");
    EXPECT_EQ(list.Size(), 2u) << "closed up when the walk ended";
    EXPECT_EQ(Names(list), "ad");
    // Count gives the live items. It equals Size again once the emptied places are closed up.
    EXPECT_EQ(list.Count(), 2u);
}

TEST(DeferredList, NestedWalksCloseUpWhenTheOutermostEnds) {
    Item a{"a"}, b{"b"};
    DeferredList<Item*> list = ListOf({&a, &b});
    std::string inner;
    list.ForEach([&](Item& i) {
        if (&i != &a) return;
        list.Remove(&a);
        // The inner walk skips a, but its end must not close the list up: the outer walk still
        // stands on these places, so Size remains 2.
        inner = Names(list);
        EXPECT_EQ(list.Size(), 2u);
    });
    EXPECT_EQ(inner, "b");
    EXPECT_EQ(list.Size(), 1u);
}

TEST(DeferredList, AThrowingVisitStillClosesTheWalk) {
    Item a{"a"}, b{"b"};
    DeferredList<Item*> list = ListOf({&a, &b});
    const auto failing = [&](Item&) {
        list.Remove(&a);
        throw std::runtime_error("visit failed");
    };
    // The exception passes out through ForEach, yet the walk must be ended on the way. Otherwise
    // a's place would stay and Size would still be 2.
    EXPECT_THROW(list.ForEach(failing), std::runtime_error);
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_EQ(Names(list), "b");
}

TEST(DeferredList, RemoveAtKeepsPlacesUntilCompactReportsTheNewOnes) {
    Item a{"a"}, b{"b"}, c{"c"};
    DeferredList<Item*> list = ListOf({&a, &b, &c});
    const std::size_t atB = 1;
    list.RemoveAt(atB);
    list.RemoveAt(atB);  // twice is once
    EXPECT_EQ(list.Size(), 3u);
    EXPECT_EQ(list.At(atB), nullptr);
    EXPECT_EQ(list.At(2), &c);
    EXPECT_EQ(list.Count(), 2u);
    std::vector<std::string> moves;
    // Compact reports the survivors with their new index, including a, which stays at 0. Here c
    // moves from 2 to 1, so a caller that stores indices can update them.
    list.Compact([&](Item& i, std::size_t index) { moves.push_back(i.name + std::to_string(index)); });
    EXPECT_EQ(moves, (std::vector<std::string>{"a0", "c1"}));
    EXPECT_EQ(list.Size(), 2u);
}

TEST(DeferredList, AnOwnedItemRemovedWhileVisitedLivesUntilTheWalkEnds) {
    struct Owned {
        std::string name;
        std::shared_ptr<int> alive = std::make_shared<int>(1);
    };
    DeferredList<std::unique_ptr<Owned>> list;
    list.Add(std::make_unique<Owned>(Owned{"x"}));
    // A weak pointer does not prolong the item's life, so it expires exactly when the list frees
    // its owner.
    std::weak_ptr<int> watch = list.At(0)->alive;
    list.ForEach([&](Owned& o) {
        list.Remove(&o);
        EXPECT_FALSE(watch.expired()) << "still alive while its visit runs";
        EXPECT_EQ(o.name, "x");
    });
    EXPECT_TRUE(watch.expired()) << "freed when the list closed up";
    EXPECT_EQ(list.Size(), 0u);
}
