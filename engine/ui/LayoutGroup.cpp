/*
 * Arranges children in two passes. The first adds up their sizes along the direction, which can
 * resize the group itself; the second walks a cursor through the aligned space and sets each
 * child's anchors and position. Both passes skip inactive children and those without a
 * RectTransform, so these take neither room nor spacing.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::Arrange() {
    auto* own = RectTransform::Of(sceneObject());
    if (!own || !IsActiveAndEnabled()) return;
    const int axis = direction == Direction::Horizontal ? 0 : 1;
    const int cross = 1 - axis;
    // padding per axis: low edge (left / bottom) and high edge (right / top)
    const glm::vec2 padLow{padding.x, padding.w}, padHigh{padding.y, padding.z};

    float extent = 0.0f;
    int count = 0;
    Transform& t = transform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.Child(i).sceneObject();
        if (const RectTransform* rt = child.activeSelf() ? RectTransform::Of(child) : nullptr) {
            extent += rt->rect().size()[axis];
            ++count;
        }
    }
    // Three children of 40 with spacing 12 give 120 + 24 = 144.
    if (count > 1) extent += spacing * float(count - 1);

    if (fitContent) {
        const float wanted = extent + padLow[axis] + padHigh[axis];
        const float have = own->rect().size()[axis];
        if (wanted != have) {
            glm::vec2 size = own->sizeDelta();
            // Adds the difference instead of setting the size, because sizeDelta need not equal
            // the rectangle's size.
            size[axis] += wanted - have;
            own->SetSizeDelta(size);
        }
    }

    // Read after the fit, so alignment uses the new size.
    const Rect& r = own->rect();
    // Alignment as fractions: column 0/1/2 is left/centre/right, row 0/1/2 is upper/middle/lower.
    const int column = static_cast<int>(childAlignment) % 3, row = static_cast<int>(childAlignment) / 3;
    // Value 5 is column 2, row 1, which gives (1, 0.5): right, middle.
    const glm::vec2 align{0.5f * float(column), 1.0f - 0.5f * float(row)};
    const glm::vec2 inner = r.size() - padLow - padHigh;
    // Rows run left to right, columns top to bottom.
    float cursor = axis == 0 ? r.x + padLow.x + (inner.x - extent) * align.x
                             : r.yMax() - padHigh.y - (inner.y - extent) * (1.0f - align.y);
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.Child(i).sceneObject();
        RectTransform* rt = child.activeSelf() ? RectTransform::Of(child) : nullptr;
        if (!rt) continue;
        const glm::vec2 size = rt->rect().size();
        glm::vec2 lo;
        if (axis == 0) {
            lo.x = cursor;
            cursor += size.x + spacing;
        } else {
            // In a column the cursor marks the child's top edge, so its height comes off before
            // the low edge is taken.
            cursor -= size.y;
            lo.y = cursor;
            cursor -= spacing;
        }
        lo[cross] = r.min()[cross] + padLow[cross] + (inner[cross] - size[cross]) * align[cross];
        // The size was taken before the anchors move, and becomes the sizeDelta once both anchors
        // meet in one point, so the child keeps its size.
        if (rt->anchorMin() != glm::vec2(0.0f) || rt->anchorMax() != glm::vec2(0.0f)) {
            rt->SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
            rt->SetSizeDelta(size);
        }
        // The pivot's offset from the group's bottom-left corner: lo -72, size 40, pivot 0.5 and
        // r.x -100 give -72 + 20 + 100 = 48.
        const glm::vec2 position = lo + size * rt->pivot() - r.min();
        if (rt->anchoredPosition() != position) rt->SetAnchoredPosition(position);
    }
}

}  // namespace engine
