// Real pixels from the GLES renderer in a window (run under xvfb-run from ctest).
#include "engine/ui/Image.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/render/gles/GlesRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/SdlWindow.h"
#include "engine/ui/PngFile.h"
#include "tests/support/TestRuntime.h"
#include "tests/engine/render/DemoScene.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>

namespace engine::testing {
namespace {

struct Pixels {
    std::vector<std::uint8_t> rgba;
    glm::ivec2 size{0};
    glm::ivec3 At(int x, int y) const {  // y from the top, as images count
        const std::uint8_t* p = rgba.data() + (std::size_t(y) * std::size_t(size.x) + std::size_t(x)) * 4;
        return {p[0], p[1], p[2]};
    }
    /// Pixels in [x0, x1) x [y0, y1) that pass `test`.
    int Count(int x0, int y0, int x1, int y1, const std::function<bool(glm::ivec3)>& test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

bool Reddish(glm::ivec3 c) { return c.r > 100 && c.g < 40 && c.b < 40; }
bool Greenish(glm::ivec3 c) { return c.g > 100 && c.r < 40 && c.b < 40; }
bool Bluish(glm::ivec3 c) { return c.b > 100 && c.r < 40 && c.g < 40; }
bool White(glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b > 200; }

class GlesRender : public ::testing::Test {
protected:
    void SetUp() override {
        auto opened = SdlWindow::Open({.title = "render test", .size = {360, 640}, .fitToScreen = false});
        ASSERT_TRUE(opened) << opened.error();
        window = std::move(*opened);
        const Result<> ready = gles.Initialize(window->glProcAddress());
        ASSERT_TRUE(ready) << ready.error();
        input = std::make_unique<SdlInputSource>(window->handle());
        engine::InputSystem::Of(rt.runtime()).SetSource(input.get());
        renderer = std::make_unique<SceneRenderer>(rt.runtime(), gles);
        demo = std::make_unique<DemoScene>(rt.scene());
    }
    Pixels Frame() {
        rt.Frames(1);
        Pixels p;
        gles.ReadPixels(p.rgba, p.size);
        window->Present();
        return p;
    }

    TestRuntime rt;
    std::unique_ptr<SdlWindow> window;
    GlesRenderBackend gles;
    std::unique_ptr<SdlInputSource> input;
    std::unique_ptr<SceneRenderer> renderer;
    std::unique_ptr<DemoScene> demo;
};

TEST_F(GlesRender, PlusXShowsOnTheRightHalfAndPlusYOnTheTop) {
    const Pixels p = Frame();
    ASSERT_EQ(p.size, window->DrawableSize());
    const int w = p.size.x, h = p.size.y;
    EXPECT_GT(p.Count(w / 2, 0, w, h, Reddish), 100);
    EXPECT_EQ(p.Count(0, 0, w / 2, h, Reddish), 0);
    EXPECT_GT(p.Count(0, 0, w / 2, h, Bluish), 50);
    EXPECT_EQ(p.Count(w / 2, 0, w, h, Bluish), 0);
    EXPECT_GT(p.Count(0, 0, w, h / 2, Greenish), 100);
    EXPECT_EQ(p.Count(0, h / 2, w, h, Greenish), 0);
    // The camera's background around the shapes.
    const glm::ivec3 corner = p.At(2, h - 3);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(corner[i], 26, 1);
}

TEST_F(GlesRender, ALandscapeResizeReachesInputTheCanvasAndTheFrame) {
    Frame();
    SDL_SetWindowSize(window->handle(), 640, 360);
    Pixels p;
    // The window system may take a few frames to settle the new size.
    for (int i = 0; i < 20 && p.size != glm::ivec2(640, 360); ++i) {
        renderer->SetTargetSize(window->DrawableSize());
        p = Frame();
    }
    ASSERT_EQ(p.size, glm::ivec2(640, 360));
    EXPECT_EQ(Input::ScreenSize(), glm::vec2(640, 360));
    const int w = p.size.x, h = p.size.y;
    EXPECT_GT(p.Count(w / 2, 0, w, h, Reddish), 100);
    EXPECT_EQ(p.Count(0, 0, w / 2, h, Reddish), 0);
    EXPECT_GT(p.Count(0, 0, w, 60, White), 80);  // the label follows the top edge
}

TEST_F(GlesRender, LightShadesTheSphereAndTheUiTextIsOnTop) {
    const Pixels p = Frame();
    const int w = p.size.x, h = p.size.y;
    // One light plus ambient: the lit side of the sphere is brighter than the other.
    int darkest = 255, brightest = 0;
    for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w; ++x)
            if (Greenish(p.At(x, y))) {
                darkest = std::min(darkest, p.At(x, y).g);
                brightest = std::max(brightest, p.At(x, y).g);
            }
    EXPECT_GT(brightest - darkest, 40);
    // White glyphs in the label's top band, none below it.
    EXPECT_GT(p.Count(0, 0, w, 60, White), 80);
    EXPECT_EQ(p.Count(0, 70, w, h, White), 0);

    // Moved over the red box, the label draws over it: the UI is on top.
    demo->label->rectTransform()->SetAnchoredPosition({0, -(float(h) / 2 - 30)});
    demo->label->SetText("ЖЖЖЖЖЖЖЖ");
    const Pixels q = Frame();
    EXPECT_GT(q.Count(w / 2, h / 2 - 30, w, h / 2 + 30, White), 40);
}

TEST_F(GlesRender, SpritesComeFromTheAtlasAndFillPartWay) {
    const auto circle = SpriteAtlas::Of(rt.runtime()).Find("circle");
    ASSERT_NE(circle, nullptr);
    SceneObject& icon = demo->label->sceneObject().Parent()->CreateChild("Icon");
    auto& rect = icon.AddComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta({120, 120});
    rect.SetAnchoredPosition({90, 100});
    auto& image = icon.AddComponent<Image>();
    image.SetSprite(circle);
    image.SetColor({1, 1, 0, 1});
    image.SetType(Image::Type::Filled);
    image.SetFillAmount(0.5f);
    const Pixels p = Frame();
    const int h = p.size.y;
    auto yellow = [](glm::ivec3 c) { return c.r > 200 && c.g > 200 && c.b < 60; };
    // Image rows from h - 160 to h - 40; the left half (x 30..90) is drawn, the right is not.
    EXPECT_GT(p.Count(30, h - 160, 90, h - 40, yellow), 2000);
    EXPECT_EQ(p.Count(92, h - 160, 150, h - 40, yellow), 0);
    // The circle's transparent corners leave the background.
    EXPECT_EQ(p.Count(30, h - 160, 40, h - 150, yellow), 0);
}

TEST_F(GlesRender, TransparentMaterialsBlend) {
    demo->right->Materials().front()->color = {1, 0, 0, 0.5f};
    const Pixels p = Frame();
    const int w = p.size.x, h = p.size.y;
    // Half red over the dark background: red well below full, the background showing.
    const glm::ivec3 c = p.At(w / 2 + w * 3 / 10, h / 2);
    EXPECT_GT(c.r, 60);
    EXPECT_LT(c.r, 200);
    EXPECT_NEAR(c.g, 13, 3);
    // The frame stays opaque under blending, so screenshots have no see-through holes.
    const std::size_t at = (std::size_t(h / 2) * std::size_t(w) + std::size_t(w / 2 + w * 3 / 10)) * 4;
    EXPECT_EQ(p.rgba[at + 3], 255);  // one layer of the 0.1 grey at half: back faces are not blended in too
}

TEST_F(GlesRender, ScreenshotHoldsTheFrameDrawn) {
    const Pixels p = Frame();
    TempDir dir;
    const auto file = dir.path() / "frame.png";
    const Result<> written = WritePng(file, p.rgba, p.size);
    ASSERT_TRUE(written) << written.error();
    const Result<PngImage> read = ReadPng(file);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->size, p.size);
    EXPECT_EQ(read->rgba, p.rgba);

    const Result<> unwritten = WritePng(dir.path() / "missing" / "frame.png", p.rgba, p.size);
    ASSERT_FALSE(unwritten);
    EXPECT_NE(unwritten.error().find("missing"), std::string::npos) << unwritten.error();
}

TEST_F(GlesRender, MeshesAndTexturesUploadOnceAndCopiesOfAMeshDrawInOneCall) {
    // Ten more opaque boxes of their own colours, and two half-faded spheres side by side.
    for (int i = 0; i < 10; ++i)
        DemoScene::AddShape(rt.scene(), "Box", PrimitiveType::Box, {(float(i) - 4.5f) * 0.5f, -2.5f, 0}, 0.4f,
                            {0.1f * float(i), 1, 1, 1});
    for (int i = 0; i < 2; ++i)
        DemoScene::AddShape(rt.scene(), "Ghost", PrimitiveType::Sphere, {float(i) - 0.5f, 2.5f, 0}, 0.5f,
                            {1, 1, 1, 0.5f});
    Frame();
    const Pixels p = Frame();
    EXPECT_EQ(gles.resources().meshUploads(), 3u);     // box, sphere, capsule
    EXPECT_EQ(gles.resources().textureUploads(), 1u);  // the font
    EXPECT_EQ(gles.stats().meshes, 3 + 10 + 2);
    // Opaque: boxes, sphere, capsule; transparent: the two spheres at one depth; the text.
    EXPECT_EQ(gles.stats().drawCalls, 3 + 1 + 1);
    // Each box keeps its own colour: the row shows a spread of reds from 0 to ~230.
    const int row = p.size.y * 3 / 4;  // y = -2.5 of the camera's 5 m half height
    int lo = 255, hi = 0;
    for (int x = 0; x < p.size.x; ++x) {
        const glm::ivec3 c = p.At(x, row);
        if (c.g > 150 && c.b > 150) {
            lo = std::min(lo, c.r);
            hi = std::max(hi, c.r);
        }
    }
    EXPECT_LT(lo, 40);
    EXPECT_GT(hi, 150);
}

}  // namespace
}  // namespace engine::testing
