/*
 * Checks that a UI screen written as JSON becomes a working object tree. The test parses the text
 * into a Template, has the AssetDatabase build it, hangs the result under the fixture's canvas
 * root and runs a frame before reading rects and vertices. A scripted press and release then
 * travel through the same tree to the button's click event. Component types are registered first,
 * since the JSON refers to them by name.
 */
#include "engine/RegisterEngineTypes.h"
#include "engine/assets/Template.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

TEST(UiTemplate, AScreenAuthoredAsJsonLaysOutAndClicks) {
    engine::RegisterEngineTypes();
    UiFixture ui;
    // The label stretches over the whole button, so it turns raycastTarget off to leave the press
    // to the button. The toggle's group path begins with the template root's own name, while the
    // Find calls below start beneath that root.
    const Template screen{"templates/TestScreen", nlohmann::json::parse(R"({
        "name": "Screen",
        "components": [
            { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] }
        ],
        "children": [
            { "name": "Play", "components": [
                { "type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                  "anchoredPosition": [0, 100], "sizeDelta": [300, 90] },
                { "type": "Image", "sprite": "button", "imageType": "Sliced", "color": [1, 0.8, 0, 1] },
                { "type": "Button", "colors": { "pressedColor": [0.5, 0.5, 0.5, 1] } }
              ],
              "children": [
                { "name": "Label", "components": [
                    { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                    { "type": "Text", "text": "Играть", "fontSize": 40, "alignment": "MiddleCenter",
                      "raycastTarget": false }
                ] }
              ] },
            { "name": "Stars", "components": [
                { "type": "RectTransform" }, { "type": "ToggleGroup", "allowSwitchOff": true } ],
              "children": [
                { "name": "Star", "components": [
                    { "type": "RectTransform" }, { "type": "Image", "sprite": "star" },
                    { "type": "Toggle", "isOn": true, "group": "Screen/Stars" } ] }
              ] }
        ]
    })")};
    auto built = AssetDatabase::Of(ui.runtime()).Build(screen);
    ASSERT_TRUE(built) << built.error();
    SceneObject& root = ui.root().AddChild(std::move(*built));
    ui.Frames(1);

    auto* play = root.Find("Play");
    ASSERT_TRUE(play);
    // Anchor and pivot are both bottom centre: on the 720 wide canvas x = 360 - 300 / 2 = 210, and
    // y is the anchored 100.
    const Rect r = play->GetComponent<RectTransform>()->WorldRect();
    EXPECT_NEAR(r.x, 210.0f, 1e-3);
    EXPECT_NEAR(r.y, 100.0f, 1e-3);
    // A sliced sprite is nine quads of two triangles: 9 * 6 = 54 vertices.
    EXPECT_EQ(play->GetComponent<Image>()->Vertices().size(), 54u);
    EXPECT_FALSE(root.Find("Play/Label")->GetComponent<Text>()->Vertices().empty());
    Toggle* star = root.Find("Stars/Star")->GetComponent<Toggle>();
    EXPECT_TRUE(star->isOn());
    EXPECT_EQ(star->group(), root.Find("Stars")->GetComponent<ToggleGroup>());

    int clicks = 0;
    play->GetComponent<Button>()->onClick.Subscribe([&] { ++clicks; });
    // Inside the button's 210..510 by 100..190. Release waits for a later frame, so the pressed
    // tint can be seen in between.
    ui.Down({360, 140});
    ui.Frames(1);
    EXPECT_EQ(play->GetComponent<Image>()->tintColor(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
    ui.Up({360, 140});
    ui.Frames(1);
    EXPECT_EQ(clicks, 1);
}
