/*
 * Teaches the global type registry the widget types, tying the names used in authored files to C++
 * members. The enums and the keyframe struct are registered just before the components whose
 * fields use them. UIGradient also gets a check that looks at the finished field values.
 */
#include "base_module/tools/RegisterWidgetTypes.h"

#include "base_module/mesh/ColliderToMesh.h"
#include "base_module/tools/FpsCounter.h"
#include "base_module/tools/ui/KeyframeLoop.h"
#include "base_module/tools/ui/PageScrollRect.h"
#include "base_module/tools/ui/UIGradient.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"

namespace base_module {

void RegisterWidgetTypes() {
    auto& r = engine::TypeRegistry::Global();
    // The quoted strings are the names files use, independent of the member names, so changing one
    // means changing the files that contain it.
    r.Component<PageScrollRect>("PageScrollRect")
        .Field("nextPageButton", &PageScrollRect::nextPageButton)
        .Field("prevPageButton", &PageScrollRect::prevPageButton)
        .Field("scrollRect", &PageScrollRect::scrollRect)
        .Field("paginationContainer", &PageScrollRect::paginationContainer)
        .Field("paginationTemplate", &PageScrollRect::paginationTemplate)
        .Field("swipeDurationTrashHold", &PageScrollRect::swipeDurationTrashHold);

    // Each text value maps to one enumerator; a new enumerator needs its own entry here before a
    // file can name it.
    r.Enum<UIGradient::Type>("UIGradient.Type", {{"Horizontal", UIGradient::Type::Horizontal},
                                                 {"Vertical", UIGradient::Type::Vertical},
                                                 {"Radial", UIGradient::Type::Radial},
                                                 {"Diamond", UIGradient::Type::Diamond}});
    r.Enum<UIGradient::Blend>("UIGradient.Blend", {{"Override", UIGradient::Blend::Override},
                                                   {"Add", UIGradient::Blend::Add},
                                                   {"Multiply", UIGradient::Blend::Multiply}});
    // The members carry a leading underscore, but the authored names do not: "zoom" fills `_zoom`.
    r.Component<UIGradient>("UIGradient")
        .Field("gradientType", &UIGradient::_gradientType)
        .Field("blendMode", &UIGradient::_blendMode)
        .Field("modifyVertices", &UIGradient::_modifyVertices)
        .Field("offset", &UIGradient::_offset)
        .Field("zoom", &UIGradient::_zoom)
        .Field("effectGradient", &UIGradient::_effectGradient)
        .Validate([](const UIGradient& g) -> engine::FieldCheck {
            // The comparison is exact: 0 and -0 are refused, while negative and very small zooms
            // pass.
            if (g._zoom != 0.0f) return {};
            return engine::Failure(engine::FieldFault{"zoom", "must not be 0 (it divides the gradient's length)"});
        });

    // Describes one element of KeyframeLoop's `keys` list, registered below.
    r.Struct<UiKeyframe>("UiKeyframe")
        .Field("time", &UiKeyframe::time)
        .Field("position", &UiKeyframe::position)
        .Field("scale", &UiKeyframe::scale)
        .Field("alpha", &UiKeyframe::alpha);
    r.Component<KeyframeLoop>("KeyframeLoop").Field("keys", &KeyframeLoop::keys).Field("length", &KeyframeLoop::length);

    // Registered by name alone, with no authored fields.
    r.Component<ColliderToMesh>("ColliderToMesh");
    r.Component<FpsCounter>("FpsCounter").Field("updateInterval", &FpsCounter::updateInterval);
}

}  // namespace base_module
