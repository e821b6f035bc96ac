/*
 * Checks an on-screen frame rate label: whether it stays in the scene, what text it shows and how
 * its colour follows the rate. SetDisplayEnabled is static and so is not tied to one TestRuntime;
 * each test sets it before the counter exists. Frames then advances the runtime by frames of fixed
 * length, which makes the expected rate plain arithmetic: 1 / 0.02 is 50 and 1 / 0.05 is 20.
 */
#include "base_module/RegisterBaseModuleTypes.h"
#include "base_module/tools/FpsCounter.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

using namespace base_module;

TEST(FpsCounter, RemovesItselfOneFrameAfterItStartsUnlessTheDisplayIsOn) {
    for (bool display : {false, true}) {
        engine::testing::TestRuntime rt;
        FpsCounter::SetDisplayEnabled(display);
        engine::SceneObject& obj = rt.scene().CreateObject("Fps");
        obj.AddComponent<engine::RectTransform>();
        auto& text = obj.AddComponent<engine::Text>();
        obj.AddComponent<FpsCounter>();
        // Reads as null once the object is destroyed, which the plain reference `obj` could not
        // show.
        engine::Ref<engine::SceneObject> counter(&obj);
        rt.Frames(1);
        ASSERT_TRUE(counter) << "display " << display << ": gone on its first frame";
        rt.Frames(1);
        EXPECT_EQ(counter.Get() != nullptr, display) << "display " << display;
        // With the display off the object is gone and `text` with it, so nothing below may touch
        // either.
        if (!display) continue;
        // Headless frames last 0.02 s: 50 frames per second, above 29, so green.
        rt.Frames(300);  // long enough for the average to settle on the frame rate
        EXPECT_EQ(text.text(), "FPS: 50");
        EXPECT_EQ(text.color(), glm::vec4(0, 1, 0, 1));
    }
}

TEST(FpsCounter, SlowFramesShowYellow) {
    engine::testing::TestRuntime rt({.fixedFrameTime = 0.05f});
    FpsCounter::SetDisplayEnabled(true);
    engine::SceneObject& obj = rt.scene().CreateObject("Fps");
    obj.AddComponent<engine::RectTransform>();
    auto& text = obj.AddComponent<engine::Text>();
    obj.AddComponent<FpsCounter>();
    // 200 frames of 0.05 s make 10 s, enough for the average to reach 20.
    rt.Frames(200);
    EXPECT_EQ(text.text(), "FPS: 20");
    EXPECT_EQ(text.color(), glm::vec4(1.0f, 0.92f, 0.016f, 1.0f));
}

TEST(FpsCounter, TemplateShowsTheLabelWithTheDisplayOn) {
    base_module::RegisterBaseModuleTypes();
    for (bool display : {false, true}) {
        engine::testing::TestRuntime rt;
        FpsCounter::SetDisplayEnabled(display);
        auto t = engine::AssetDatabase::Of(rt.runtime()).LoadTemplate("templates/ui/FpsCounter");
        ASSERT_TRUE(t) << t.error();
        engine::SceneObject* root = engine::Instantiate(**t, rt.scene());
        ASSERT_TRUE(root);
        rt.Frames(40);
        engine::SceneObject* label = root->Find("Label");
        ASSERT_EQ(label != nullptr, display);
        if (display) {
            // 40 frames are only 0.8 s, so the average has not yet reached 50. rfind from position
            // 0 is a prefix test: "FPS: 43" and "FPS: 49" both pass.
            EXPECT_EQ(label->GetComponent<engine::Text>()->text().rfind("FPS: 4", 0), 0u)
                << label->GetComponent<engine::Text>()->text();
        }
    }
}
