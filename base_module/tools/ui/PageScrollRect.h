#pragma once
// PageScrollRect: turns a horizontal ScrollRect into a pager. The pages are the direct
// children of the scroll view's content; after a drag the content glides until the page
// nearest the view's centre sits in the view, a drag of at most swipeDurationTrashHold
// game seconds turns one page further, and optional buttons and pagination toggles
// (one copy of paginationTemplate per page) follow the current page.
//
//   { "type": "PageScrollRect", "scrollRect": "Pages", "nextPageButton": "Pages/Next",
//     "paginationContainer": "Dots", "paginationTemplate": "templates/ui/PageDot" }
//   pager->AddChild(page.transform());   // a page more, its dot at the end of the frame
//   pager->SnapTo(2, false);
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class Toggle;
class ToggleGroup;
class Transform;
struct Template;
}  // namespace engine

namespace base_module {

class PageScrollRect : public engine::ComponentOf<PageScrollRect>,
                       public engine::BeginDragHandler,
                       public engine::DragHandler,
                       public engine::EndDragHandler {
public:
    // Authored.
    engine::Ref<engine::Button> nextPageButton;                  ///< optional: hidden on the last page
    engine::Ref<engine::Button> prevPageButton;                  ///< optional: hidden on the first page
    engine::Ref<engine::ScrollRect> scrollRect;                  ///< its content holds the pages
    engine::Ref<engine::ToggleGroup> paginationContainer;        ///< optional: parent and group of the dots
    std::shared_ptr<const engine::Template> paginationTemplate;  ///< optional: a Toggle template
    float swipeDurationTrashHold = 0.2f;                         ///< game seconds: a drag this short is a swipe

    /// Makes `child` a page (world position kept) and refreshes the pages at the end of the frame.
    void AddChild(engine::Transform& child);
    /// Forgets the pages and dots and destroys them (at the end of the frame).
    void Clear();
    void SnapTo(int pageNumber, bool smooth);
    void NextPage();
    void PrevPage();

    int currentPage() const { return _currentPage; }
    int pagesCount() const { return PagesCount(); }
    bool movingToPage() const { return _movingToPage; }
    const std::vector<engine::Ref<engine::Toggle>>& paginations() const { return _paginations; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    int PagesCount() const { return static_cast<int>(_pages.size()); }
    void SetCurrentPage(int value);
    engine::RectTransform* FindClosestPage();
    void SnapTo(engine::RectTransform* target, bool smooth);
    engine::Routine Start();
    engine::Routine RefreshPages();
    void AddPaginations();

    float _swipeStartTime = 0.0f;
    glm::vec2 _swipeStartPoint{0.0f};
    std::vector<engine::Ref<engine::RectTransform>> _pages;
    int _currentPage = 0;
    bool _movingToPage = false;
    glm::vec2 _nextPagePosition{0.0f};
    std::vector<engine::Ref<engine::Toggle>> _paginations;
};

}  // namespace base_module
