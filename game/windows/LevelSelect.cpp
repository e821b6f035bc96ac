/*
 * Builds the pages of level cells on demand and fills them from the player's progress. Refresh,
 * run at each enabling, adds pages until there are enough cells and then shows every cell its
 * state; cells are kept and reused, not rebuilt. A cell's place in _cells gives its level, so the
 * list must stay in creation order. A click travels from the cell's onChosen through Choose to
 * onLevelChosen.
 */
#include "game/windows/LevelSelect.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/user/UserData.h"
#include "game/windows/LevelCell.h"

#include <algorithm>

namespace game {

void LevelSelect::OnEnable() { Refresh(); }

void LevelSelect::OnDestroy() {
    for (engine::Ref<LevelCell>& cell : _cells)
        if (LevelCell* c = cell.Get()) c->onChosen.Unsubscribe(this, &LevelSelect::Choose);
}

void LevelSelect::Refresh() {
    const UserData& user = *UserData::Current();
    const std::int32_t highest = user.HighestLevel();
    // Progress may run past the authored levels: with 30 authored and 34 reached, 34 are needed.
    // Pages are added whole, so with 12 cells each there would be 36, the last two locked.
    const std::int32_t shown = std::max(authoredLevels, highest);
    while (static_cast<std::int32_t>(_cells.size()) < shown) {
        const std::size_t had = _cells.size();
        AddPage();
        // Without this a page that adds no cell would keep the loop running forever.
        if (_cells.size() == had) break;  // the page could not be built; logged
    }
    const std::int32_t current = user.CurrentLevel();
    for (std::size_t i = 0; i < _cells.size(); ++i) {
        LevelCell* cell = _cells[i].Get();
        if (!cell) continue;
        const auto level = static_cast<std::int32_t>(i) + 1;
        cell->Show(level,
                   {.bestStars = user.BestStars(level), .reached = level <= highest, .current = level == current});
    }
}

void LevelSelect::AddPage() {
    base_module::PageScrollRect* pages = pager.Get();
    engine::ScrollRect* scroll = pages ? pages->scrollRect.Get() : nullptr;
    engine::RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content || !cellTemplate) {
        engine::Log::Error(engine::LogTag::Screens,
                           "LevelSelect '{}': needs a pager with a scroll view content and a cellTemplate",
                           sceneObject().Path());
        return;
    }
    // At least one each, so a zero in the data cannot divide by zero in the anchors below.
    const int cols = std::max(1, columns), lines = std::max(1, rows);
    // As the pager's other users lay it out: the content starts at the view's centre
    // and holds the pages side by side, each the view's size (one view of fixed size).
    const engine::RectTransform* viewRect = scroll->sceneObject().GetComponent<engine::RectTransform>();
    const engine::Rect view = viewRect ? viewRect->rect() : engine::Rect{};
    engine::SceneObject& page = content->sceneObject().CreateChild("Page" + std::to_string(_pages.size()));
    auto& frame = page.AddComponent<engine::RectTransform>();
    frame.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
    frame.SetSizeDelta({view.width, view.height});
    // Anchored to the content's left edge: with a view 800 wide, the page centres lie at 400,
    // 1200, 2000 and so on.
    frame.SetAnchoredPosition({view.width * (0.5f + static_cast<float>(_pages.size())), 0.0f});
    _pages.emplace_back(&frame);
    // Only the first page places the content, so pages added later do not move a pager already
    // turned.
    if (_pages.size() == 1) content->SetAnchoredPosition({-0.5f * view.width, 0.0f});
    content->SetSizeDelta({view.width * static_cast<float>(_pages.size()), view.height});
    for (int row = 0; row < lines; ++row)
        for (int col = 0; col < cols; ++col) {
            engine::SceneObject* made = engine::Instantiate(*cellTemplate, page);
            LevelCell* cell = made ? made->GetComponent<LevelCell>() : nullptr;
            if (!cell) {
                engine::Log::Error(engine::LogTag::Screens, "LevelSelect '{}': cell template '{}' has no LevelCell",
                                   sceneObject().Path(), cellTemplate->path);
                if (made) engine::Destroy(*made);
                return;
            }
            if (auto* at = made->GetComponent<engine::RectTransform>()) {
                // The cell's anchor is the centre of its grid slot, with row 0 at the top: in 4
                // columns and 2 rows the first cell gets (0.125, 0.75).
                const glm::vec2 anchor{(static_cast<float>(col) + 0.5f) / static_cast<float>(cols),
                                       1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(lines)};
                at->SetAnchors(anchor, anchor);
                at->SetAnchoredPosition({0.0f, 0.0f});
            }
            cell->onChosen.Subscribe(this, &LevelSelect::Choose);
            _cells.emplace_back(cell);
        }
    // Given to the pager last, once all its cells are in place; a page that failed above is not
    // handed over.
    pages->AddChild(page.transform());
}

// Nothing is stored here; what a choice leads to is up to the listeners.
void LevelSelect::Choose(std::int32_t level) { onLevelChosen.Raise(level); }

}  // namespace game
