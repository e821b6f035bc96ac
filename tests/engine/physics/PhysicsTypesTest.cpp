// Physics components authored in scene files: fields set, bad values named by file and field.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>

namespace engine::testing {
namespace {

// A temporary asset folder and a runtime that reads from it. root comes first because rt needs its
// path when it is constructed.
struct Files {
    TempDir root;
    TestRuntime rt{{.assetRoot = root.path()}};
    // The component types have to be registered before a scene naming them is loaded, so this
    // happens before a test can call LoadSceneNow.
    Files() { RegisterEngineTypes(); }
    void Scene(const std::string& name, const std::string& objects) {
        std::filesystem::create_directories(root.path() / "scenes");
        // The caller passes just the objects, separated by commas; the enclosing array is added
        // here. The stream is a temporary, so the file is flushed and closed by the end of the
        // statement and can be loaded at once.
        std::ofstream(root.path() / "scenes" / (name + ".json")) << R"({"objects": [)" << objects << "]}";
    }
    // Loads a scene that is expected to fail and returns the failure's text, capturing the log
    // meanwhile. A load that succeeds is reported as a test failure here.
    std::string LoadError(const std::string& name) {
        ScopedLogCapture quiet;
        const Result<> loaded = rt.scenes().LoadSceneNow(name);
        EXPECT_FALSE(loaded);
        return FailureText(loaded);
    }
};

TEST(PhysicsTypes, SceneFileSetsPhysicsFields) {
    Files f;
    // The text uses each authored form: an enum by name, flags as a list of names, vectors as
    // arrays, and paths nested three deep, as a list of paths made of points made of two numbers.
    f.Scene("Arena", R"(
        {"name": "Sheep", "components": [
            {"type": "Body", "mass": 2, "drag": 0.5, "isKinematic": false,
             "constraints": ["FreezeRotationX", "FreezeRotationZ"]},
            {"type": "CapsuleCollider", "radius": 0.4, "height": 1.5, "direction": "Z"}]},
        {"name": "Heart", "components": [{"type": "BoxCollider", "size": [1, 2, 3], "isTrigger": true,
                                          "center": [0, 1, 0]}]},
        {"name": "Shape", "components": [{"type": "PolygonCollider2D", "offset": [1, 0],
                                          "paths": [[[0, 0], [1, 0], [0, 1]]]}]})");
    // Stops the test on failure, because the lines below dereference the scene and its components
    // without checking them.
    ASSERT_TRUE(f.rt.scenes().LoadSceneNow("Arena"));
    engine::Scene& scene = *f.rt.scenes().GetScene("Arena");
    const Body& body = *scene.Find("Sheep")->GetComponent<Body>();
    EXPECT_EQ(body.mass, 2.0f);
    EXPECT_EQ(body.drag, 0.5f);
    // The two names in the list are combined into one flag value.
    EXPECT_EQ(body.constraints, BodyConstraints::FreezeRotationX | BodyConstraints::FreezeRotationZ);
    const auto& capsule = *scene.Find("Sheep")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule.direction, CapsuleDirection::Z);
    EXPECT_EQ(capsule.height, 1.5f);
    const auto& box = *scene.Find("Heart")->GetComponent<BoxCollider>();
    EXPECT_TRUE(box.isTrigger);
    EXPECT_EQ(box.size, glm::vec3(1, 2, 3));
    EXPECT_EQ(box.center, glm::vec3(0, 1, 0));
    const auto& shape = *scene.Find("Shape")->GetComponent<PolygonCollider2D>();
    EXPECT_EQ(shape.GetTotalPointCount(), 3u);
    EXPECT_EQ(shape.offset, glm::vec2(1, 0));
}

// Each expected message has three parts: the file, the place inside it and the reason. The place
// is a JSON pointer with indices from 0, so /objects/0/components/0/paths/0 is the first path of
// the first component of the first object.
TEST(PhysicsTypes, BadValuesFailNamingFileAndField) {
    struct Case {
        const char* scene;
        const char* objects;
        const char* error;
    };
    for (const Case& c : {
             // The limits differ: a size or radius may be 0 but not negative, while a mass of 0 is
             // already refused. A bad flag is located by its index in the list, not just by the
             // field.
             Case{"TwoPoints",
                  R"({"name": "S", "components": [{"type": "PolygonCollider2D", "paths": [[[0, 0], [1, 0]]]}]})",
                  "scenes/TwoPoints.json: /objects/0/components/0/paths/0: a polygon path needs at least 3 points, got "
                  "2"},
             Case{"BadFlag", R"({"name": "S", "components": [{"type": "Body", "constraints": ["FreezeSideways"]}]})",
                  "scenes/BadFlag.json: /objects/0/components/0/constraints/0: 'FreezeSideways' is not a value of "
                  "BodyConstraints"},
             Case{"BadAxis", R"({"name": "S", "components": [{"type": "CapsuleCollider", "direction": 3}]})",
                  "scenes/BadAxis.json: /objects/0/components/0/direction: 3 is not a value of CapsuleDirection"},
             Case{"NegativeSize", R"({"name": "S", "components": [{"type": "BoxCollider", "size": [-1, 2, 2]}]})",
                  "scenes/NegativeSize.json: /objects/0/components/0/size: must be at least 0, got -1"},
             Case{"NegativeRadius", R"({"name": "S", "components": [{"type": "SphereCollider", "radius": -0.5}]})",
                  "scenes/NegativeRadius.json: /objects/0/components/0/radius: must be at least 0, got -0.5"},
             Case{"ZeroMass", R"({"name": "S", "components": [{"type": "Body", "mass": 0}]})",
                  "scenes/ZeroMass.json: /objects/0/components/0/mass: must be above 0, got 0"},
         }) {
        SCOPED_TRACE(c.scene);
        // A new folder and runtime for each case, so one failed load cannot affect the next.
        Files f;
        f.Scene(c.scene, c.objects);
        const std::string error = f.LoadError(c.scene);
        // Looks for the message inside the full text, so other text may surround it.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace engine::testing
