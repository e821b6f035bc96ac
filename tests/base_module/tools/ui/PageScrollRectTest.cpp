/*
 * Drives a paged scroll view with scripted pointer input and checks that the current page, the
 * dots, the two buttons and the content's position agree. Pager builds the scene and runs it for
 * two frames before a test touches it. A gesture records an event under the current frame number
 * and then runs a frame, so the input is there when that frame is processed. Page and dots change
 * at once, but the content glides; Settle therefore runs the glide out and finds the centred page
 * by geometry, independently of what the pager reports.
 */
#include "base_module/tools/ui/PageScrollRect.h"
#include "engine/RegisterEngineTypes.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

using namespace base_module;
using engine::RectTransform;

namespace {

constexpr glm::vec2 kScreen{720, 1280};
constexpr glm::vec2 kView{360, 640};  // the scroll view's centre, screen pixels
constexpr float kPage = 400.0f;       // page width = view width

// A 400 x 300 horizontal scroll view in the middle of a 720 x 1280 screen, pages side by
// side in its content, next / previous buttons below it and a row of dots.
struct Pager {
    // The order matters: the types are registered before the dot template names them, `content` is
    // set before AddPage reads it, and the pager comes last so that the pages, scroll view,
    // buttons and dot group it is given already exist.
    explicit Pager(int pages = 3) {
        engine::RegisterEngineTypes();
        engine::InputSystem::Of(rt.runtime()).SetSource(&input);
        engine::InputSystem::Of(rt.runtime()).state().screenSize = kScreen;
        engine::SceneObject& root = rt.scene().CreateObject("Canvas");
        root.AddComponent<RectTransform>();
        root.AddComponent<engine::Canvas>().UpdateLayout(kScreen);

        // Anchored at the canvas's lower left corner, so the anchored position is also the screen
        // position that the pointer events use.
        RectTransform& view = AddRect(root, "View", {0, 0}, {0.5f, 0.5f}, kView, {kPage, 300});
        view.sceneObject().AddComponent<engine::Image>();  // takes the drags
        // Anchored at the view's centre, so an anchored position puts a page's centre there.
        content =
            &AddRect(view.sceneObject(), "Content", {0.5f, 0.5f}, {0, 0.5f}, {-kPage / 2, 0}, {kPage * pages, 300});
        for (int i = 0; i < pages; ++i) AddPage();
        scroll = &view.sceneObject().AddComponent<engine::ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;

        next = &AddButton(root, "Next", {600, 300});
        prev = &AddButton(root, "Prev", {120, 300});
        engine::SceneObject& dots = AddRect(root, "Dots", {0, 0}, {0.5f, 0.5f}, {360, 420}, {200, 40}).sceneObject();
        auto& group = dots.AddComponent<engine::ToggleGroup>();

        pager = &view.sceneObject().AddComponent<PageScrollRect>();
        pager->scrollRect = scroll;
        pager->nextPageButton = next;
        pager->prevPageButton = prev;
        pager->paginationContainer = &group;
        pager->paginationTemplate = std::make_shared<engine::Template>(
            engine::Template{"templates/test/Dot", nlohmann::json::parse(R"({"name": "Dot", "components": [
                {"type": "RectTransform", "sizeDelta": [20, 20]},
                {"type": "Image"}, {"type": "Toggle"}]})")});
        // Lets the components start and the dots be created, so a test sees a finished pager.
        rt.Frames(2);
    }

    RectTransform& AddRect(engine::SceneObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 pivot,
                           glm::vec2 position, glm::vec2 size) {
        auto& rect = parent.CreateChild(name).AddComponent<RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot(pivot);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }
    engine::Button& AddButton(engine::SceneObject& parent, const std::string& name, glm::vec2 center) {
        engine::SceneObject& o = AddRect(parent, name, {0, 0}, {0.5f, 0.5f}, center, {120, 80}).sceneObject();
        o.AddComponent<engine::Image>();
        return o.AddComponent<engine::Button>();
    }
    RectTransform& AddPage() {
        // Taken before the new child exists, so it is the new page's own index. Page 1 gets its
        // centre at 200 + 400 * 1 = 600 from the content's left edge, and the content must stand
        // at x = -600 to show it; page 0 needs -200.
        const int index = static_cast<int>(content->sceneObject().ChildCount());
        return AddRect(content->sceneObject(), "Page" + std::to_string(index), {0, 0.5f}, {0.5f, 0.5f},
                       {kPage / 2 + kPage * float(index), 0}, {kPage, 300});
    }

    // Press and release go into separate frames, so each is processed on its own. The point is in
    // screen pixels, and the button centres set in the constructor serve as targets.
    void Click(glm::vec2 p) {
        input.PointerDown(engine::Time::FrameCount(), p);
        rt.Frames(1);
        input.PointerUp(engine::Time::FrameCount(), p);
        rt.Frames(1);
    }
    /// Presses at `from`, moves to `to` over `frames` frames (0.02 s each), lifts there.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        input.PointerDown(engine::Time::FrameCount(), from);
        rt.Frames(1);
        for (int i = 1; i <= frames; ++i) {
            // Even steps from `from` to `to`: 30 px over 5 frames moves 6 px a frame, so the
            // second move, at 12 px, is the first one past the 10 px drag threshold.
            input.PointerMove(engine::Time::FrameCount(), from + (to - from) * (float(i) / float(frames)));
            rt.Frames(1);
        }
        input.PointerUp(engine::Time::FrameCount(), to);
        rt.Frames(1);
    }
    /// Lets the glide finish; the page shown is then the one centred in the view.
    int Settle() {
        // 150 frames of 0.02 s are 3 s of glide.
        rt.Frames(150);
        // Stays -1 if no page centre is within half a pixel of the view's centre, so a glide that
        // stops between pages fails the comparison.
        int shown = -1;
        for (std::size_t i = 0; i < content->sceneObject().ChildCount(); ++i)
            if (glm::distance(glm::vec2(content->sceneObject().Child(i).transform().Position()), kView) < 0.5f)
                shown = static_cast<int>(i);
        return shown;
    }
    // Index of the one dot that is on, -1 if none is and -2 if several are, so comparing with a
    // page index also proves that no second dot is lit.
    int DotOn() const {
        int on = -1;
        for (std::size_t i = 0; i < pager->paginations().size(); ++i)
            if (pager->paginations()[i]->isOn()) on = on == -1 ? static_cast<int>(i) : -2;
        return on;
    }
    bool Shown(engine::Button* b) const { return b->sceneObject().activeSelf(); }

    engine::testing::TestRuntime rt;
    engine::ScriptedInput input;
    RectTransform* content = nullptr;
    engine::ScrollRect* scroll = nullptr;
    engine::Button* next = nullptr;
    engine::Button* prev = nullptr;
    PageScrollRect* pager = nullptr;
};

}  // namespace

TEST(PageScrollRect, ButtonsTurnPagesAndTheDotsAndButtonsFollow) {
    Pager p;
    EXPECT_EQ(p.pager->pagesCount(), 3);
    EXPECT_EQ(p.pager->paginations().size(), 3u);
    EXPECT_EQ(p.pager->currentPage(), 0);
    EXPECT_EQ(p.DotOn(), 0);
    EXPECT_FALSE(p.Shown(p.prev));
    EXPECT_TRUE(p.Shown(p.next));
    EXPECT_EQ(p.Settle(), 0) << "the content is not moved at start";

    p.Click({600, 300});
    EXPECT_EQ(p.pager->currentPage(), 1);
    EXPECT_EQ(p.DotOn(), 1);
    EXPECT_TRUE(p.Shown(p.prev));
    EXPECT_EQ(p.Settle(), 1);
    EXPECT_FALSE(p.pager->movingToPage()) << "the glide ends";

    p.Click({600, 300});
    EXPECT_EQ(p.pager->currentPage(), 2);
    EXPECT_FALSE(p.Shown(p.next));
    EXPECT_EQ(p.Settle(), 2);
    // Already on the last page: the call neither wraps round to page 0 nor moves past the end.
    p.pager->NextPage();
    EXPECT_EQ(p.pager->currentPage(), 2);
    EXPECT_EQ(p.Settle(), 2);

    p.Click({120, 300});
    EXPECT_EQ(p.pager->currentPage(), 1);
    EXPECT_EQ(p.DotOn(), 1);
    EXPECT_TRUE(p.Shown(p.next));
    EXPECT_EQ(p.Settle(), 1);

    p.pager->SnapTo(0, false);
    EXPECT_EQ(p.DotOn(), 0);
    EXPECT_NEAR(p.content->anchoredPosition().x, -kPage / 2, 1e-3f) << "a hard snap moves at once";
}

TEST(PageScrollRect, QuickSwipesTurnOnePageSlowDragsSettleOnTheClosest) {
    struct Case {
        const char* name;
        int startPage;
        float dx, dy;  // pointer movement, pixels
        int frames;    // 0.02 s each; the drag starts on the first move past 10 px
        int expected;
    };
    const Case cases[] = {
        {"swipe left", 0, -30, 0, 5, 1},
        {"swipe right", 1, 30, 0, 5, 0},
        {"slow short drag", 0, -30, 0, 25, 0},
        {"slow drag past half a page", 0, -300, 0, 25, 1},
        {"quick vertical flick goes back", 1, 0, 30, 5, 0},
        {"quick vertical flick on the first page", 0, 0, 30, 5, 0},
        {"swipe left on the last page", 2, -30, 0, 5, 2},
    };
    for (const Case& c : cases) {
        Pager p;
        // A hard snap, so the drag starts from a resting page and not in the middle of a glide.
        p.pager->SnapTo(c.startPage, false);
        // 5 frames take 0.1 s and count as quick, where 30 px is enough to turn a page; 25 frames
        // take 0.5 s and count as slow, where the closest page wins. Pages are 400 px wide, so 30
        // px falls back to page 0 and 300 px, past the halfway 200, lands on page 1. A quick flick
        // with no sideways movement counts as going back, and the first and last pages hold.
        p.Drag(kView, kView + glm::vec2(c.dx, c.dy), c.frames);
        EXPECT_EQ(p.pager->currentPage(), c.expected) << c.name;
        EXPECT_EQ(p.DotOn(), c.expected) << c.name;
        EXPECT_EQ(p.Settle(), c.expected) << c.name;
    }
}

TEST(PageScrollRect, DotsFollowADragAsItPassesAPage) {
    Pager p;
    p.input.PointerDown(engine::Time::FrameCount(), kView);
    p.rt.Frames(1);
    // 20 moves of 15 px with the pointer still down, so the page and the dots must change during
    // the drag and not only on release.
    for (int i = 1; i <= 20; ++i) {
        p.input.PointerMove(engine::Time::FrameCount(), kView - glm::vec2(15.0f * float(i), 0));
        p.rt.Frames(1);
    }
    EXPECT_EQ(p.pager->currentPage(), 1) << "300 px left: page 1 is closest";
    EXPECT_EQ(p.DotOn(), 1);
    EXPECT_TRUE(p.Shown(p.prev));
}

TEST(PageScrollRect, PausedGameTimeMakesEveryDragASwipeAndHoldsTheGlide) {
    Pager p;
    engine::Time::SetScale(0.0f);
    // 40 frames would be a slow drag at normal speed, and 30 px would then fall back to page 0.
    // With the scale at 0 no game time passes, so the drag still counts as quick.
    p.Drag(kView, kView - glm::vec2(30, 0), 40);
    EXPECT_EQ(p.pager->currentPage(), 1);
    EXPECT_TRUE(p.pager->movingToPage());
    const float x = p.content->anchoredPosition().x;
    p.rt.Frames(20);
    // An exact comparison is right here: with no time passing the content must not move at all.
    EXPECT_EQ(p.content->anchoredPosition().x, x);
    // Settle counts on frames that advance game time, so the scale has to be back at 1 first.
    engine::Time::SetScale(1.0f);
    EXPECT_EQ(p.Settle(), 1);
}

TEST(PageScrollRect, AddedPagesGetDotsAtTheEndOfTheFrame) {
    Pager p;
    engine::SceneObject& loose = p.rt.scene().CreateObject("Loose");
    loose.AddComponent<RectTransform>();
    p.pager->AddChild(loose.transform());
    EXPECT_EQ(p.pager->pagesCount(), 3) << "refreshed at the end of the frame";
    p.rt.Frames(1);
    EXPECT_EQ(p.pager->pagesCount(), 4);
    EXPECT_EQ(p.pager->paginations().size(), 4u);
    // The object itself was moved under the content as its last child, not copied.
    EXPECT_EQ(&p.content->sceneObject().Child(3), &loose);

    // Pages removed by other means keep their dots; from then on the dots no longer follow.
    engine::Destroy(p.content->sceneObject().Child(3));
    // The higher index went first, so index 2 means the same page whether or not the other one has
    // already left the list.
    engine::Destroy(p.content->sceneObject().Child(2));
    p.rt.Frames(1);
    // AddPage already puts the page under the content; AddChild is what asks the pager to count
    // again. Two pages were left and one is new, which makes 3 pages against 4 dots.
    p.pager->AddChild(p.AddPage().transform());
    p.rt.Frames(1);
    EXPECT_EQ(p.pager->pagesCount(), 3);
    EXPECT_EQ(p.pager->paginations().size(), 4u);
    EXPECT_EQ(p.DotOn(), 0);
    p.pager->SnapTo(2, false);
    EXPECT_EQ(p.pager->currentPage(), 2);
    // The page moves on to 2 while the counts differ, but the lit dot stays at 0.
    EXPECT_EQ(p.DotOn(), 0);
}

TEST(PageScrollRect, WithoutPagesSnappingDoesNothing) {
    Pager p(0);
    EXPECT_EQ(p.pager->pagesCount(), 0);
    EXPECT_TRUE(p.pager->paginations().empty());
    // With no pages, no index is valid; both calls must leave the current page at 0.
    p.pager->SnapTo(2, false);
    p.pager->NextPage();
    EXPECT_EQ(p.pager->currentPage(), 0);
    EXPECT_FALSE(p.Shown(p.next));
    EXPECT_FALSE(p.Shown(p.prev));

    p.pager->Clear();
    p.rt.Frames(1);
    EXPECT_EQ(p.content->sceneObject().ChildCount(), 0u);
}
