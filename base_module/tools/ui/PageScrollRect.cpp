/*
 * Turns a scroll view into a pager that comes to rest on one page, with toggles as page dots and
 * optional previous and next buttons. RefreshPages rebuilds the page list from the content's
 * children and tops up the dots. Drags, buttons and callers pick a page through SetCurrentPage,
 * then SnapTo either places the content or sets a target that OnUpdate glides to. `_currentPage`
 * changes as soon as a page is chosen, before the glide ends.
 */
#include "base_module/tools/ui/PageScrollRect.h"

#include "base_module/extensions/Extensions.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <limits>

namespace base_module {

using engine::RectTransform;

void PageScrollRect::AddChild(engine::Transform& child) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll || !scroll->content) {
        engine::Log::Error(engine::LogTag::Widgets, "PageScrollRect '{}': no scroll view content to add a page to",
                           sceneObject().Path());
        return;
    }
    child.SetParent(&scroll->content->transform(), true);
    // Each call starts its own refresh. Repeats do not duplicate anything, since the page list is
    // rebuilt and only missing dots are added.
    StartRoutine(RefreshPages());
}

void PageScrollRect::Clear() {
    // `_currentPage` is left as it is; the next SetCurrentPage clamps it to whatever pages exist
    // then.
    _pages.clear();
    _paginations.clear();
    if (engine::ToggleGroup* container = paginationContainer.Get()) Extensions::Clear(container->transform());
    if (engine::ScrollRect* scroll = scrollRect.Get())
        if (RectTransform* content = scroll->content.Get()) Extensions::Clear(content->transform());
}

void PageScrollRect::SetCurrentPage(int value) {
    // Out-of-range values are accepted and clamped, which NextPage, PrevPage and FindClosestPage
    // rely on. With no pages the result is 0.
    _currentPage = std::clamp(value, 0, std::max(0, PagesCount() - 1));
    // Dots match pages by index, so none is lit while the two counts differ, as between listing
    // new pages and creating their dots.
    if (static_cast<int>(_paginations.size()) == PagesCount() && !_paginations.empty())
        if (engine::Toggle* toggle = _paginations[static_cast<std::size_t>(_currentPage)].Get()) toggle->SetIsOn(true);
    // The buttons are hidden at the ends: on the first of three pages only "next" shows, on the
    // last only "prev".
    if (engine::Button* prev = prevPageButton.Get()) prev->sceneObject().SetActive(_currentPage != 0);
    if (engine::Button* next = nextPageButton.Get()) next->sceneObject().SetActive(_currentPage < PagesCount() - 1);
}

// Besides returning the page nearest to the scroll view's position, this makes it the current
// page, lighting its dot and updating the buttons. Destroyed pages are skipped, and on a tie the
// earlier page wins.
RectTransform* PageScrollRect::FindClosestPage() {
    engine::ScrollRect* scroll = scrollRect.Get();
    const glm::vec3 center = scroll ? scroll->transform().Position() : transform().Position();
    float best = std::numeric_limits<float>::infinity();
    int winner = -1;
    for (int i = 0; i < PagesCount(); ++i) {
        const RectTransform* page = _pages[static_cast<std::size_t>(i)].Get();
        if (!page) continue;
        const float distance = glm::distance(page->transform().Position(), center);
        if (distance < best) {
            best = distance;
            winner = i;
        }
    }
    // With no live page the winner is -1, which becomes page 0 here, while the caller gets null.
    SetCurrentPage(winner);
    return winner < 0 ? nullptr : _pages[static_cast<std::size_t>(winner)].Get();
}

void PageScrollRect::SnapTo(RectTransform* target, bool smooth) {
    engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll) return;
    scroll->SetVelocity(glm::vec2(0.0f));
    RectTransform* content = scroll->content.Get();
    if (!target || !content) return;
    const engine::Transform& view = scroll->transform();
    // Content position minus page position, both in the view's space. Content at x = -100 and a
    // page at x = 500 give -600; scrolling shifts both alike, so the result does not depend on
    // where the content is now.
    const glm::vec2 position = glm::vec2(view.InverseTransformPoint(content->transform().Position())) -
                               glm::vec2(view.InverseTransformPoint(target->transform().Position()));
    _nextPagePosition = position;
    if (smooth) {
        _movingToPage = true;
    } else {
        content->SetAnchoredPosition(position);
        // After an immediate jump, the current page is taken from where the content really landed.
        FindClosestPage();
    }
}

void PageScrollRect::SnapTo(int pageNumber, bool smooth) {
    if (_pages.empty()) return;
    SetCurrentPage(std::clamp(pageNumber, 0, PagesCount() - 1));
    SnapTo(_pages[static_cast<std::size_t>(_currentPage)].Get(), smooth);
}

void PageScrollRect::NextPage() {
    // Past the last page the clamp keeps the number, and the snap just returns to that page.
    SetCurrentPage(_currentPage + 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::PrevPage() {
    SetCurrentPage(_currentPage - 1);
    SnapTo(_currentPage, true);
}

void PageScrollRect::OnUpdate() {
    if (!_movingToPage) return;
    engine::ScrollRect* scroll = scrollRect.Get();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) {
        _movingToPage = false;
        return;
    }
    // Covers a share of the remaining distance per frame: 0.02 s moves 10 % of it, and a frame of
    // 0.2 s or longer arrives at once. A zero delta moves nothing and leaves the glide pending.
    const float factor = std::min(engine::Time::DeltaTime() * 5.0f, 1.0f);
    const glm::vec2 current = content->anchoredPosition();
    glm::vec2 next = glm::mix(current, _nextPagePosition, factor);
    // Near the target a float step can round to nothing; land on it rather than glide forever.
    if (factor > 0.0f && next == current) next = _nextPagePosition;
    content->SetAnchoredPosition(next);
    const glm::vec2 left = next - _nextPagePosition;
    // A squared distance, so the glide ends within about 0.00001 units of the target.
    if (glm::dot(left, left) < 1e-10f) _movingToPage = false;
}

void PageScrollRect::OnBeginDrag(engine::PointerEventData& eventData) {
    // Stops the glide, which would otherwise keep pulling the content away from the finger.
    _movingToPage = false;
    _swipeStartPoint = eventData.position;
    _swipeStartTime = static_cast<float>(engine::Time::GameTime());
}

void PageScrollRect::OnDrag(engine::PointerEventData&) { FindClosestPage(); }

void PageScrollRect::OnEndDrag(engine::PointerEventData& eventData) {
    // FindClosestPage sets `_currentPage`, so the quick-swipe step below counts from the page
    // nearest at release, not from the one where the drag began.
    SnapTo(FindClosestPage(), true);
    if (static_cast<float>(engine::Time::GameTime()) - _swipeStartTime <= swipeDurationTrashHold) {
        // Finger moved left: the next page comes in from the right.
        SetCurrentPage(_swipeStartPoint.x > eventData.position.x ? _currentPage + 1 : _currentPage - 1);
        SnapTo(_currentPage, true);
    }
}

engine::Routine PageScrollRect::RefreshPages() {
    // Waits for the end of the frame, so pages added later in the same frame are listed too.
    co_await engine::EndOfFrame{};
    // Works on the list from the previous refresh; on the first run that list is empty and the
    // call does nothing.
    SnapTo(_currentPage, false);
    _pages.clear();
    if (engine::ScrollRect* scroll = scrollRect.Get())
        if (RectTransform* content = scroll->content.Get())
            for (RectTransform* page : Extensions::GetAllChildren<RectTransform>(content->transform()))
                if (page) _pages.emplace_back(page);
    AddPaginations();
}

void PageScrollRect::AddPaginations() {
    engine::ToggleGroup* container = paginationContainer.Get();
    if (!container || !paginationTemplate) return;
    // Only adds: 5 pages and 3 dots create 2 more. With more dots than pages the loop does not
    // run.
    for (int missing = PagesCount() - static_cast<int>(_paginations.size()); missing > 0; --missing) {
        engine::SceneObject* dot = engine::Instantiate(*paginationTemplate, container->sceneObject());
        engine::Toggle* toggle = dot ? dot->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) {
            engine::Log::Error(engine::LogTag::Widgets, "PageScrollRect '{}': pagination template '{}' has no Toggle",
                               sceneObject().Path(), paginationTemplate->path);
            // The unusable copy is removed and the loop left, so a bad template is logged once per
            // refresh rather than once per missing dot.
            if (dot) engine::Destroy(*dot);
            return;
        }
        toggle->SetGroup(container);
        _paginations.emplace_back(toggle);
    }
}

engine::Routine PageScrollRect::Start() {
    // Awaited so that the pages and dots exist when SetCurrentPage(0) lights the first dot and
    // sets the buttons.
    co_await RefreshPages();
    if (engine::Button* next = nextPageButton.Get()) next->onClick.Subscribe(this, &PageScrollRect::NextPage);
    if (engine::Button* prev = prevPageButton.Get()) prev->onClick.Subscribe(this, &PageScrollRect::PrevPage);
    SetCurrentPage(0);
}

void PageScrollRect::OnStart() { StartRoutine(Start()); }

void PageScrollRect::OnDestroy() {
    // The subscriptions hold `this`, so they must go before the component does. A button that is
    // already gone is skipped.
    if (engine::Button* next = nextPageButton.Get()) next->onClick.Unsubscribe(this, &PageScrollRect::NextPage);
    if (engine::Button* prev = prevPageButton.Get()) prev->onClick.Unsubscribe(this, &PageScrollRect::PrevPage);
}

}  // namespace base_module
