/*
 * Runs the environment authoring step on small scene trees built in temporary folders. The first
 * test generates twice with one seed, compares the file's text, then inspects the JSON and loads
 * the scene through a runtime to see that both agree. The second checks that unusable scene names
 * return 1 with a message.
 */
#include "app/EnvironmentAuthoring.h"

#include "engine/core/ReadFile.h"
#include "game/RegisterGameTypes.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace app {
namespace {

// The authoring step on a scene file of its own: decorations written under the
// container, the same file from the same seed, the rest of the file untouched.
TEST(EnvironmentAuthoring, WritesDecorationsIntoTheSceneFileRepeatably) {
    game::RegisterGameTypes();
    engine::testing::TempDir root;
    std::filesystem::create_directories(root.path() / "scenes");
    std::filesystem::create_directories(root.path() / "templates");
    // The template moves from templates/scenery to templates, so the scene below refers to it as
    // "templates/Stone".
    std::filesystem::copy_file(engine::testing::AssetRoot() / "templates/scenery/Stone.json",
                               root.path() / "templates/Stone.json");
    const std::filesystem::path file = root.path() / "scenes/Meadow.json";
    {
        // The stream lives in its own block so that the scene is flushed and closed before
        // Generate opens it.
        std::ofstream out(file);
        out << R"({"objects": [
          {"name": "Ground", "scale": [1, 1, 1], "components": [{"type": "MeshFilter", "primitive": "Plane"},
                                                                {"type": "MeshRenderer"}]},
          {"name": "Environment", "components": [{"type": "EnvironmentGenerator", "offset": 0,
              "elements": [{"go": "templates/Stone", "min": 0, "max": 99}],
              "ground": "Ground", "elementsContainer": "Environment/Decorations"}],
           "children": [{"name": "Decorations", "children": [{"name": "Old"}]}]}]})";
    }
    auto read = [&] { return *engine::ReadFile(file); };
    std::ostringstream out, err;
    ASSERT_EQ(EnvironmentAuthoring::Generate("Meadow", 5, root.path(), out, err), 0) << err.str();
    const std::string first = read();
    // The second run starts from a file that already holds the decorations. Equal text therefore
    // also shows that they are replaced, not added to.
    ASSERT_EQ(EnvironmentAuthoring::Generate("Meadow", 5, root.path(), out, err), 0) << err.str();
    EXPECT_EQ(read(), first);

    // The ordered variant keeps keys as the file has them; plain nlohmann::json would sort them
    // and put "children" before "name", hiding a reordering.
    const auto json = nlohmann::ordered_json::parse(first);
    EXPECT_EQ(json["objects"][0]["name"], "Ground");
    EXPECT_EQ(json["objects"][1].begin().key(), "name") << "key order kept";
    const auto& children = json["objects"][1]["children"][0]["children"];
    // Nine copies, although the element's max allows 99.
    ASSERT_EQ(children.size(), 9u);
    EXPECT_EQ(children[0]["template"], "templates/Stone");
    EXPECT_EQ(children[0]["position"], nlohmann::ordered_json::array({-2.0, 0.0, -5.0}));
    EXPECT_EQ(children[0]["rotation"][0], 0.0);

    // The written scene loads, with the copies where the generator put them.
    engine::testing::TestRuntime rt({.assetRoot = root.path()});
    // The runtime uses the same temporary root, so both the scene and its Stone template are found
    // there.
    const engine::Result<> loaded = rt.scenes().LoadSceneNow("Meadow");
    ASSERT_TRUE(loaded) << loaded.error();
    auto* decorations = rt.scenes().GetScene("Meadow")->Find("Environment/Decorations");
    ASSERT_NE(decorations, nullptr);
    EXPECT_EQ(decorations->ChildCount(), 9u);
}

TEST(EnvironmentAuthoring, RefusesScenesWithoutGeneratorOrOutsideTheRoot) {
    game::RegisterGameTypes();
    engine::testing::TempDir root;
    std::filesystem::create_directories(root.path() / "scenes");
    { std::ofstream(root.path() / "scenes/Bare.json") << R"({"objects": [{"name": "Ground"}]})"; }
    // One scene has no generator, one has no file, and one climbs out of the scenes folder.
    for (const char* scene : {"Bare", "Missing", "../outside"}) {
        SCOPED_TRACE(scene);
        // Fresh streams for each scene, so an earlier message cannot satisfy the check on err.
        std::ostringstream out, err;
        EXPECT_EQ(EnvironmentAuthoring::Generate(scene, 5, root.path(), out, err), 1);
        EXPECT_NE(err.str().find("generate-environment"), std::string::npos);
    }
}

}  // namespace
}  // namespace app
