#pragma once
// LevelSelect: the lobby's pages of levels, on a PageScrollRect. Every page holds
// `columns` x `rows` cells made from `cellTemplate`; there are enough pages for the
// authored levels and for the highest level reached. Reached levels show their best
// stars and can be chosen (onLevelChosen), later ones stand locked. Whenever it comes up
// (the lobby opened, or uncovered) it reads the progress again.
//
//   { "type": "LevelSelect", "pager": "Lobby/Levels", "cellTemplate": "templates/ui/LevelCell",
//     "columns": 5, "rows": 2, "authoredLevels": 10 }
//   select->onLevelChosen.Subscribe([](std::int32_t level) { ... });
#include "base_module/tools/ui/PageScrollRect.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class RectTransform;
struct Template;
}  // namespace engine

namespace game {

class LevelCell;

class LevelSelect : public engine::ComponentOf<LevelSelect> {
public:
    // Authored.
    engine::Ref<base_module::PageScrollRect> pager;
    std::shared_ptr<const engine::Template> cellTemplate;  ///< root has a LevelCell
    std::int32_t columns = 5;
    std::int32_t rows = 2;
    std::int32_t authoredLevels = 10;  ///< pages always reach this far

    engine::Event<std::int32_t> onLevelChosen;

    /// Adds the pages the highest level reached needs and shows the stored progress on every cell.
    void Refresh();
    const std::vector<engine::Ref<LevelCell>>& Cells() const { return _cells; }

    void OnEnable() override;
    void OnDestroy() override;

private:
    void AddPage();
    void Choose(std::int32_t level);

    std::vector<engine::Ref<engine::RectTransform>> _pages;
    std::vector<engine::Ref<LevelCell>> _cells;
};

}  // namespace game
