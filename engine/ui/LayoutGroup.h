#pragma once
// LayoutGroup: places the active children of its rectangle in a row or a column, in
// sibling order, with padding, spacing and an alignment; optionally grows its own
// rectangle along that direction to fit them (a scroll view's content, a row of
// pagination dots made from a template).
//
//   auto& row = dots.AddComponent<LayoutGroup>();
//   row.direction = LayoutGroup::Direction::Horizontal;
//   row.spacing = 12;
//   row.childAlignment = TextAnchor::MiddleCenter;
//
// Children keep their own sizes; the group drives their anchors (to its bottom-left
// corner) and anchored positions. It runs with the canvas layout pass every frame and
// touches nothing when nothing changed.
#include "engine/core/Component.h"
#include "engine/ui/TextGenerator.h"

#include <glm/glm.hpp>

namespace engine {

class LayoutGroup : public ComponentOf<LayoutGroup> {
public:
    enum class Direction { Horizontal, Vertical };

    Direction direction = Direction::Horizontal;
    glm::vec4 padding{0.0f};  ///< left, right, top, bottom, canvas units
    float spacing = 0.0f;     ///< between neighbours, canvas units
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    /// Resize the group's own rectangle along `direction` to the children's extent.
    bool fitContent = false;

    /// Places the children now (the canvas layout pass calls it every frame).
    void Arrange();
};

}  // namespace engine
