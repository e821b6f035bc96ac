/*
 * Fills the global TypeRegistry with the JSON spelling of the UI enums, value structs and
 * components, tying each field name to a pointer to the member that holds it. Enum tables turn
 * authored strings into values, structs describe values nested inside a field, and components are
 * what a template names in "type". Each nested enum is registered before the component that
 * declares it. The strings are the template format: renaming a C++ member leaves templates
 * working, while renaming a string here breaks those that use it.
 */
#include "engine/ui/RegisterUiTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ColorGradient.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {

// Fields declared in a base class, seen as members of the registered type T.
template <class T, class M, class B>
M T::*As(M B::*member) {
    // The type of &Image::_color is still a pointer to a member of Graphic, because that is where
    // the member is declared, so the class has to be converted explicitly. The cast compiles only
    // while B is an unambiguous, non-virtual base of T. Access is checked where the caller writes
    // &Selectable::_interactable, not here, so this helper needs no friendship.
    return static_cast<M T::*>(member);
}

}  // namespace

// Selectable names this exact function as a friend, which is what lets it take the address of the
// private _interactable. Moving those lines into a helper function, or changing the name,
// namespace or signature, would lose that access and stop the build.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Global();

    r.Enum<Canvas::ScaleMode>("Canvas.ScaleMode", {{"ConstantPixelSize", Canvas::ScaleMode::ConstantPixelSize},
                                                   {"ScaleWithScreenSize", Canvas::ScaleMode::ScaleWithScreenSize}});
    r.Enum<Canvas::ScreenMatchMode>("Canvas.ScreenMatchMode",
                                    {{"MatchWidthOrHeight", Canvas::ScreenMatchMode::MatchWidthOrHeight},
                                     {"Expand", Canvas::ScreenMatchMode::Expand},
                                     {"Shrink", Canvas::ScreenMatchMode::Shrink}});
    r.Enum<Image::Type>("Image.Type", {{"Simple", Image::Type::Simple},
                                       {"Sliced", Image::Type::Sliced},
                                       {"Filled", Image::Type::Filled}});
    r.Enum<Image::FillMethod>("Image.FillMethod", {{"Horizontal", Image::FillMethod::Horizontal},
                                                   {"Vertical", Image::FillMethod::Vertical}});
    r.Enum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                      {"UpperCenter", TextAnchor::UpperCenter},
                                      {"UpperRight", TextAnchor::UpperRight},
                                      {"MiddleLeft", TextAnchor::MiddleLeft},
                                      {"MiddleCenter", TextAnchor::MiddleCenter},
                                      {"MiddleRight", TextAnchor::MiddleRight},
                                      {"LowerLeft", TextAnchor::LowerLeft},
                                      {"LowerCenter", TextAnchor::LowerCenter},
                                      {"LowerRight", TextAnchor::LowerRight}});
    // "Overflow" appears in this table and in the vertical one below without a clash, since each
    // table belongs to its own enum type.
    r.Enum<Text::HorizontalWrap>("Text.HorizontalWrap",
                                 {{"Wrap", Text::HorizontalWrap::Wrap}, {"Overflow", Text::HorizontalWrap::Overflow}});
    r.Enum<Text::VerticalWrap>("Text.VerticalWrap", {{"Truncate", Text::VerticalWrap::Truncate},
                                                     {"Overflow", Text::VerticalWrap::Overflow}});
    r.Enum<ScrollRect::MovementType>("ScrollRect.MovementType",
                                     {{"Unrestricted", ScrollRect::MovementType::Unrestricted},
                                      {"Elastic", ScrollRect::MovementType::Elastic},
                                      {"Clamped", ScrollRect::MovementType::Clamped}});
    r.Enum<ColorGradient::Mode>("ColorGradient.Mode",
                                {{"Blend", ColorGradient::Mode::Blend}, {"Fixed", ColorGradient::Mode::Fixed}});

    r.Struct<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    r.Struct<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    r.Struct<ColorGradient>("ColorGradient")
        .Field("colorKeys", &ColorGradient::colorKeys)
        .Field("alphaKeys", &ColorGradient::alphaKeys)
        .Field("mode", &ColorGradient::mode);
    // The value of the "colors" field that Button and Toggle take from Selectable, so a template
    // nests it: "colors": { "pressedColor": ... }.
    r.Struct<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);

    // The pointers lead straight to the underscored data members, so storing a value through them
    // runs no setter such as SetAnchoredPosition. The JSON names leave out the underscore.
    r.Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::_anchorMin)
        .Field("anchorMax", &RectTransform::_anchorMax)
        .Field("pivot", &RectTransform::_pivot)
        .Field("sizeDelta", &RectTransform::_sizeDelta)
        .Field("anchoredPosition", &RectTransform::_anchoredPosition);
    // "matchWidthOrHeight" is a field of its own and differs only in its first letter from
    // "MatchWidthOrHeight", a value of Canvas.ScreenMatchMode. Templates must keep the case.
    r.Component<Canvas>("Canvas")
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("screenMatchMode", &Canvas::screenMatchMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("constantScaleFactor", &Canvas::constantScaleFactor)
        .Field("minScaleFactor", &Canvas::minScaleFactor)
        .Field("sortingOrder", &Canvas::sortingOrder);
    // No authored fields, but the type still has to be registered for a template to name it.
    r.Component<RectMask>("RectMask");
    r.Enum<LayoutGroup::Direction>("LayoutGroup.Direction", {{"Horizontal", LayoutGroup::Direction::Horizontal},
                                                             {"Vertical", LayoutGroup::Direction::Vertical}});
    r.Component<LayoutGroup>("LayoutGroup")
        .Field("direction", &LayoutGroup::direction)
        .Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("fitContent", &LayoutGroup::fitContent);

    // Graphic is not registered here as a component, so its color and raycastTarget are listed
    // again for each concrete graphic. An authored field added to Graphic has to be added to both
    // Image and Text. The image's own type is spelled "imageType" because "type" already names the
    // component in the same JSON object, as in { "type": "Image", "imageType": "Sliced" }.
    r.Component<Image>("Image")
        .Field("color", As<Image>(&Graphic::_color))
        .Field("raycastTarget", As<Image>(&Graphic::_raycastTarget))
        .Field("sprite", &Image::_sprite)
        .Field("overrideSprite", &Image::_overrideSprite)
        .Field("imageType", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillAmount", &Image::_fillAmount);
    // "font" fills _fontPath, so here the JSON name differs from the member by more than the
    // underscore.
    r.Component<Text>("Text")
        .Field("color", As<Text>(&Graphic::_color))
        .Field("raycastTarget", As<Text>(&Graphic::_raycastTarget))
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::_fontSize)
        .Field("alignment", &Text::_alignment)
        .Field("horizontalOverflow", &Text::_horizontalOverflow)
        .Field("verticalOverflow", &Text::_verticalOverflow)
        .Field("lineSpacing", &Text::_lineSpacing)
        .Field("font", &Text::_fontPath);

    // These three fields are all inherited from Selectable; Button adds none of its own. Toggle
    // repeats them below, so the two lists have to be kept in step.
    r.Component<Button>("Button")
        .Field("interactable", As<Button>(&Selectable::_interactable))
        .Field("colors", As<Button>(&Selectable::colors))
        .Field("targetGraphic", As<Button>(&Selectable::targetGraphic));
    // "targetGraphic" is the inherited graphic that Selectable tints by state, while "graphic" is
    // a separate field of Toggle itself. "isOn" and "group" point at the members, so storing them
    // calls no Toggle method.
    r.Component<Toggle>("Toggle")
        .Field("interactable", As<Toggle>(&Selectable::_interactable))
        .Field("colors", As<Toggle>(&Selectable::colors))
        .Field("targetGraphic", As<Toggle>(&Selectable::targetGraphic))
        .Field("isOn", &Toggle::_isOn)
        .Field("group", &Toggle::_group)
        .Field("graphic", &Toggle::graphic);
    r.Component<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    // Only settings are authored; velocity, drag state and the cached bounds keep their initial
    // values. A null viewport falls back to the scroll view's own rectangle, but with null content
    // the drag and update handlers return early and nothing scrolls.
    r.Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
}

}  // namespace engine
