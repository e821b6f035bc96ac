#pragma once
// Canvas: the root of a screen-overlay UI. Its world space is screen pixels (origin
// bottom left, y up, as the input layer reports them); its RectTransform covers the
// screen and is scaled so that layouts authored for `referenceResolution` fit any phone,
// portrait or landscape.
//
//   auto& root = scene.CreateObject("Hud");
//   root.AddComponent<RectTransform>();
//   auto& canvas = root.AddComponent<Canvas>();
//   canvas.referenceResolution = {720, 1280};
//   canvas.matchWidthOrHeight = 0.5f;        // 0: follow the width, 1: the height
//
// Children are drawn and hit in hierarchy order (later siblings on top); canvases with a
// higher sortingOrder are on top of lower ones. A canvas nested under another canvas is
// part of the outer one.
#include "engine/core/Component.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Graphic;

class Canvas : public ComponentOf<Canvas> {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{720.0f, 1280.0f};  ///< pixels
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;   ///< 0..1, MatchWidthOrHeight only
    float constantScaleFactor = 1.0f;  ///< ConstantPixelSize only
    /// ScaleWithScreenSize only: the least screen pixels per canvas unit, so the smallest
    /// authored text stays readable in a window of any shape (a very wide one would
    /// shrink it to a few pixels); 0: no floor.
    float minScaleFactor = 0.0f;
    int sortingOrder = 0;

    /// Screen pixels per canvas unit, as last applied.
    float scaleFactor() const { return _scale; }
    /// The canvas rectangle in canvas units.
    glm::vec2 size() const { return _size; }
    bool isRootCanvas() const { return _root; }

    /// Fits the canvas to the screen; the canvas registry calls it every frame.
    void UpdateLayout(const glm::vec2& screenSize);
    /// The active graphics of the canvas in draw order (back to front), into `out` (cleared).
    void CollectGraphics(std::vector<Graphic*>& out) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    float ComputeScale(const glm::vec2& screenSize) const;
    /// The scale the match mode gives for screen / reference resolution.
    float FittedScale(const glm::vec2& ratio) const;

    float _scale = 0.0f;
    glm::vec2 _size{0.0f};
    glm::vec2 _screen{0.0f};
    bool _root = false;
    bool _registered = false;
    bool _reportedMissingRect = false;
};

}  // namespace engine
