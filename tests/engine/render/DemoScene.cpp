/*
 * Builds the renderer tests' world in the constructor: camera, three shapes, then the canvas with
 * its label. The pointers it stores refer to components owned by the scene's objects, so they are
 * of use only while those objects live.
 */
#include "tests/engine/render/DemoScene.h"

#include "engine/render/MeshFilter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace engine::testing {

MeshRenderer& DemoScene::AddShape(Scene& scene, const char* name, PrimitiveType type, const glm::vec3& position,
                                  float size, const glm::vec4& color) {
    SceneObject& o = scene.CreateObject(name);
    o.transform().SetLocalPosition(position);
    o.transform().SetLocalScale(glm::vec3(size));
    o.AddComponent<MeshFilter>().primitive = type;
    auto& renderer = o.AddComponent<MeshRenderer>();
    // Every shape gets a material of its own, so recolouring one leaves the others alone.
    auto material = std::make_shared<Material>();
    material->name = name;
    material->color = color;
    renderer.SetSharedMaterials({material});
    return renderer;
}

DemoScene::DemoScene(Scene& scene) {
    SceneObject& rig = scene.CreateObject("Camera");
    rig.transform().SetLocalPosition({0, 0, -10});
    camera = &rig.AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    camera->backgroundColor = kBackground;

    right = &AddShape(scene, "Right", PrimitiveType::Box, {2, 0, 0}, 1.5f, kRed);
    top = &AddShape(scene, "Top", PrimitiveType::Sphere, {0, 3, 0}, 1.5f, kGreen);
    // The stock capsule is 2 units high, so a scale of 0.75 makes it 1.5 high like the other
    // shapes.
    left = &AddShape(scene, "Left", PrimitiveType::Capsule, {-2, 0, 0}, 0.75f, kBlue);

    SceneObject& hud = scene.CreateObject("Hud");
    hud.AddComponent<RectTransform>();
    auto& canvas = hud.AddComponent<Canvas>();
    // Keeps the label's 60 units at 60 pixels whatever the screen size.
    canvas.scaleMode = Canvas::ScaleMode::ConstantPixelSize;
    SceneObject& title = hud.CreateChild("Title");
    auto& rect = title.AddComponent<RectTransform>();
    // The anchors span the top edge, so a width delta of 0 means full width; with the pivot at the
    // top, the 60 units of height hang down from that edge.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 60});
    label = &title.AddComponent<Text>();
    // Cyrillic and Latin letters together make the text need glyphs from both scripts.
    label->SetText("Овца Sheep");
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleCenter);
    label->SetColor({1, 1, 1, 1});
}

}  // namespace engine::testing
