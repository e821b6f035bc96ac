#pragma once
// LevelCell: one level of the lobby's level select, made from a template: its number,
// its best stars, and whether it can be chosen (reached) or stands locked. A click on a
// reached cell raises onChosen with its level.
//
//   cell->Show(3, {.bestStars = 2, .reached = true, .current = false});
//   cell->onChosen.Subscribe([](std::int32_t level) { ... });
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace game {

class LevelCell : public engine::ComponentOf<LevelCell> {
public:
    struct State {
        std::int32_t bestStars = 0;  ///< 0 to 3
        bool reached = false;        ///< false: locked, past the highest level reached
        bool current = false;        ///< the stored level, which PLAY plays
    };

    // Authored.
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> number;
    std::vector<engine::Ref<engine::Toggle>> stars;  ///< in display order
    engine::Ref<engine::SceneObject> lockMark;       ///< optional: shown while locked
    glm::vec4 reachedColor{1.0f};
    glm::vec4 currentColor{1.0f};
    glm::vec4 lockedColor{0.5f, 0.5f, 0.5f, 1.0f};

    engine::Event<std::int32_t> onChosen;

    void Show(std::int32_t level, const State& state);
    std::int32_t Level() const { return _level; }
    bool Reached() const { return _reached; }

    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnClick();

    std::int32_t _level = 0;
    bool _reached = false;
};

}  // namespace game
