/*
 * Exercises mesh renderers on objects built from JSON templates, as a game would load them. The
 * fixture writes a material and a sheep template to a temporary asset root, starts a runtime on
 * that root, and instantiates sheep on request. On those objects the tests follow who owns a
 * material before and after a renderer takes its own copies, how world bounds track the transform,
 * and which mesh is drawn. The last one follows a misspelt material field to the path given in the
 * error.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/engine/render/AssetFiles.h"
#include "tests/support/FailureText.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

// A sheep-like model: a body box and a head sphere, both with the shared "Wool".
constexpr const char* kSheep = R"({"name": "Sheep", "position": [4, 0, 0], "children": [
  {"name": "Body", "scale": [2, 1, 3], "components": [
     {"type": "MeshFilter", "primitive": "Box"},
     {"type": "MeshRenderer", "materials": ["materials/Wool", {"name": "Eyes", "color": "#000000"}]}]},
  {"name": "Head", "position": [0, 1, 2], "components": [
     {"type": "MeshFilter", "primitive": "Sphere"},
     {"type": "MeshRenderer", "materials": ["materials/Wool"]}]}]})";

// The framework builds a new fixture for each test, so files written and materials recoloured in
// one test do not reach the next.
class RendererTest : public ::testing::Test {
protected:
    // Types are registered before anything is loaded, since templates name their components as
    // text. The files are written before the runtime that reads from their root is made.
    void SetUp() override {
        engine::RegisterEngineTypes();
        files.Write("materials/Wool.json", R"({"type": "Material", "name": "Wool", "color": [0.9, 0.9, 0.8, 1]})");
        files.Write("templates/Sheep.json", kSheep);
        rt = std::make_unique<TestRuntime>(files.Config());
    }
    // Each call puts another instance into the scene. Two sheep are separate objects, yet their
    // Wool entries come from the same material file.
    SceneObject& Sheep() {
        auto t = AssetDatabase::Of(rt->runtime()).LoadTemplate("templates/Sheep");
        EXPECT_TRUE(t) << FailureText(t);
        return *Instantiate(**t, rt->scene());
    }
    // Declared before the runtime, so it is destroyed after it: the asset root's owner outlives
    // its reader.
    AssetFiles files;
    std::unique_ptr<TestRuntime> rt;
};

}  // namespace

TEST_F(RendererTest, MaterialsAreSharedUntilARendererTakesItsOwn) {
    SceneObject& a = Sheep();
    SceneObject& b = Sheep();
    auto* bodyA = a.Find("Body")->GetComponent<MeshRenderer>();
    auto* bodyB = b.Find("Body")->GetComponent<MeshRenderer>();
    auto* headA = a.Find("Head")->GetComponent<MeshRenderer>();
    ASSERT_EQ(bodyA->MaterialCount(), 2u);
    EXPECT_EQ(bodyA->sharedMaterials[0], headA->sharedMaterials[0]);  // one asset
    EXPECT_EQ(bodyA->sharedMaterials[1]->name, "Eyes");
    // No copies exist yet, so the lookup falls through to the shared Wool and its blue of 0.8.
    EXPECT_FLOAT_EQ(bodyA->MaterialAt(0)->color.b, 0.8f);

    // The blink: the last of the renderer's own materials turns red.
    auto& own = bodyA->Materials();
    // Asking for the renderer's own materials copies the whole shared list, one copy per entry,
    // and from then on lookups by index return the copies.
    ASSERT_EQ(own.size(), 2u);
    own.back()->color = {1, 0, 0, 1};
    EXPECT_EQ(bodyA->MaterialAt(1), own.back().get());
    EXPECT_FLOAT_EQ(bodyA->MaterialAt(1)->color.r, 1.0f);
    EXPECT_FLOAT_EQ(bodyB->MaterialAt(1)->color.r, 0.0f);          // the other sheep keeps its eyes
    EXPECT_FLOAT_EQ(bodyA->sharedMaterials[1]->color.r, 0.0f);     // and so does the shared material
    EXPECT_EQ(bodyA->Materials().back().get(), own.back().get());  // copies are made once
    EXPECT_EQ(bodyA->GetMaterial(), own.front().get());

    // Other shared materials assigned later: the old copies no longer describe it.
    bodyA->sharedMaterials = {headA->sharedMaterials[0]};
    EXPECT_FLOAT_EQ(bodyA->MaterialAt(0)->color.r, 0.9f);
    // The list was replaced by plain assignment, yet the renderer has to notice. Two old copies
    // shrink to one fresh copy of Wool, and the reddened eyes are gone.
    ASSERT_EQ(bodyA->Materials().size(), 1u);
    EXPECT_EQ(bodyA->Materials().back()->name, "Wool (Instance)");
}

TEST_F(RendererTest, RendererWithoutMaterialsHasNoLastMaterial) {
    SceneObject& o = rt->scene().CreateObject("Bare");
    auto& r = o.AddComponent<MeshRenderer>();
    EXPECT_TRUE(r.Materials().empty());
    EXPECT_EQ(r.GetMaterial(), nullptr);
    // An index past the end gives null, so callers can ask for a slot without checking the count
    // first.
    EXPECT_EQ(r.MaterialAt(0), nullptr);
}

TEST_F(RendererTest, WorldBoundsFollowMeshScaleAndPlace) {
    SceneObject& sheep = Sheep();
    // The unit box is scaled by (2, 1, 3) and stands at the sheep's x of 4, so it is 2 wide and 3
    // long.
    const Bounds body = sheep.Find("Body")->GetComponent<MeshRenderer>()->WorldBounds();
    EXPECT_NEAR(body.center.x, 4.0f, 1e-4f);
    EXPECT_NEAR(body.Size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(body.Size().z, 3.0f, 1e-4f);

    Bounds all = body;
    all.Encapsulate(sheep.Find("Head")->GetComponent<MeshRenderer>()->WorldBounds());
    // The body ends at z = 1.5. The head's centre is at z = 2 with a radius of 0.5, so the joint
    // box reaches 2.5; likewise the top is 1 + 0.5 = 1.5.
    EXPECT_NEAR(all.Max().z, 2.5f, 1e-3f);  // the head sticks out in front
    EXPECT_NEAR(all.Max().y, 1.5f, 1e-3f);

    sheep.transform().SetPosition({0, 0, 0});
    // Only the root moved. The child's bounds must come from the current world transform, not from
    // the values computed above.
    EXPECT_NEAR(sheep.Find("Body")->GetComponent<MeshRenderer>()->WorldBounds().center.x, 0.0f, 1e-4f);

    // Without a mesh: an empty box where the object stands.
    SceneObject& bare = rt->scene().CreateObject("Bare");
    bare.transform().SetPosition({1, 2, 3});
    const Bounds none = bare.AddComponent<MeshRenderer>().WorldBounds();
    EXPECT_EQ(none.center, glm::vec3(1, 2, 3));
    EXPECT_EQ(none.Size(), glm::vec3(0));
}

TEST_F(RendererTest, MeshSetInCodeWinsOverThePrimitive) {
    SceneObject& o = rt->scene().CreateObject("Flat");
    auto& filter = o.AddComponent<MeshFilter>();
    filter.primitive = PrimitiveType::Box;
    auto& renderer = o.AddComponent<MeshRenderer>();
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{0, 0, 0}, {4, 0, 0}, {0, 2, 0}});
    filter.mesh = mesh;
    EXPECT_EQ(renderer.DrawnMesh(), mesh.get());
    // The mesh spans x from 0 to 4; the primitive box would have given 1, so the bounds also
    // follow the mesh set in code.
    EXPECT_NEAR(renderer.WorldBounds().Size().x, 4.0f, 1e-5f);
}

TEST_F(RendererTest, BadMaterialFailsNamingTheField) {
    files.Write("templates/Bad.json", R"({"name": "Bad", "components": [
        {"type": "MeshRenderer", "materials": [{"colour": [1, 0, 0, 1]}]}]})");
    auto t = AssetDatabase::Of(rt->runtime()).LoadTemplate("templates/Bad");
    // The bad field may be reported on loading or only on building; folding both into one result
    // lets the checks below accept either stage.
    const auto built = t ? AssetDatabase::Of(rt->runtime()).Build(**t) : Failure(t.error());
    EXPECT_FALSE(built);
    // The path walks the JSON: first component, first material, then the unknown key, which
    // differs from the accepted "color" by one letter.
    EXPECT_NE(FailureText(built).find("/components/0/materials/0/colour"), std::string::npos) << FailureText(built);
}
