/*
 * Checks which transforms MovedTransforms reports as moved. A transform is watched, something is
 * written to it or to another one, and Drain then hands over the listed transforms and empties the
 * list. The tests cover the kinds of write that count, nested watches of one transform, and
 * destruction while listed.
 */
#include "engine/core/MovedTransforms.h"
#include "engine/core/SceneObject.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::testing;

namespace {

// Turns a drain into object names to compare; calling it empties the list, so a second call shows
// just what was written in between.
std::vector<std::string> Drained(MovedTransforms& moved) {
    std::vector<std::string> names;
    moved.Drain([&](Transform& t) { names.push_back(t.sceneObject().name()); });
    return names;
}

}  // namespace

// Which writes list a watched transform ("Wall", a child of "Room"; "Lamp" is not watched).
TEST(MovedTransforms, CountedWritesToTheTransformOrAnAncestorListItOnce) {
    struct Case {
        const char* what;
        std::function<void(SceneObject& room, SceneObject& wall, SceneObject& lamp)> write;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {"nothing", [](SceneObject&, SceneObject&, SceneObject&) {}, {}},
        {"moved twice",
         [](SceneObject&, SceneObject& wall, SceneObject&) {
             // Two counted writes before one drain still give a single entry.
             wall.transform().SetPosition({1, 0, 0});
             wall.transform().SetLocalEulerAngles({0, 90, 0});
         },
         {"Wall"}},
        {"placed by a simulation",
         [](SceneObject&, SceneObject& wall, SceneObject&) {
             // A pose written through SyncWorldPose is not listed, unlike the same position set
             // with SetPosition.
             wall.transform().SyncWorldPose({1, 0, 0}, glm::quat(1, 0, 0, 0));
         },
         {}},
        {"parent moved",
         [](SceneObject& room, SceneObject&, SceneObject&) {
             room.transform().SetPosition({0, 0, 5});
         },
         {"Wall"}},
        {"re-parented",
         [](SceneObject&, SceneObject& wall, SceneObject& lamp) { wall.transform().SetParent(&lamp.transform()); },
         {"Wall"}},
        {"another object moved",
         [](SceneObject&, SceneObject&, SceneObject& lamp) {
             lamp.transform().SetPosition({3, 0, 0});
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestRuntime rt;
        SceneObject& room = rt.scene().CreateObject("Room");
        SceneObject& wall = room.CreateChild("Wall");
        SceneObject& lamp = rt.scene().CreateObject("Lamp");
        // Declared after the runtime, so it is destroyed while the transforms still exist.
        MovedTransforms moved;
        moved.Watch(wall.transform());
        c.write(room, wall, lamp);
        EXPECT_EQ(Drained(moved), c.listed);
        EXPECT_TRUE(Drained(moved).empty());  // drained: nothing until the next write
        moved.Unwatch(wall.transform());
    }
}

TEST(MovedTransforms, WatchedTwiceItStaysWatchedUntilBothWatchesEnd) {
    TestRuntime rt;
    Transform& wall = rt.scene().CreateObject("Wall").transform();
    MovedTransforms moved;
    moved.Watch(wall);
    moved.Watch(wall);  // two colliders on one object
    // Watches are counted: one of two has ended, so the next write is still listed; the Unwatch
    // further down ends the last.
    moved.Unwatch(wall);
    wall.SetPosition({1, 0, 0});
    EXPECT_EQ(Drained(moved), std::vector<std::string>{"Wall"});
    moved.Unwatch(wall);
    wall.SetPosition({2, 0, 0});
    EXPECT_TRUE(Drained(moved).empty());
}

TEST(MovedTransforms, ATransformDestroyedWhileListedLeavesTheList) {
    TestRuntime rt;
    SceneObject& room = rt.scene().CreateObject("Room");
    SceneObject& wall = room.CreateChild("Wall");
    SceneObject& door = room.CreateChild("Door");
    MovedTransforms moved;
    moved.Watch(wall.transform());
    moved.Watch(door.transform());
    // Moving the parent lists both children, so the wall is on the list when it is destroyed.
    room.transform().SetPosition({1, 0, 0});
    DestroyImmediate(wall);
    // The wall was destroyed without an Unwatch, and the drain must not hand out its dead
    // transform; the door's entry is unaffected.
    EXPECT_EQ(Drained(moved), std::vector<std::string>{"Door"});
    moved.Unwatch(door.transform());
}
