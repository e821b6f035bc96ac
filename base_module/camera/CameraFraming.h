#pragma once
// CameraFraming: keeps the walkable ground of the loaded scenes (an arena inside its
// walls) whole in an orthographic camera's view, `margin` metres around it, below the
// top `hudTop` units of the `hud` canvas. It sizes and centres the camera on its own
// object, keeping the camera's orientation, and refits when a scene loads or unloads
// and when the screen changes size.
//
//   { "type": "CameraFraming", "margin": 1.5, "height": 1, "hud": "Windows", "hudTop": 200 }
//   framing->fit = false;   // the victory orbit takes the camera
//   framing->Fit();         // now, e.g. after the camera's orientation was restored
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

#include <glm/glm.hpp>

#include <optional>

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

namespace base_module {

class CameraFraming : public engine::ComponentOf<CameraFraming> {
public:
    // Authored.
    float margin = 1.5f;              ///< metres of view kept beyond the ground on every side
    float height = 1.0f;              ///< metres above the ground kept in view too (the drawn walls)
    engine::Ref<engine::Canvas> hud;  ///< optional: the canvas whose top band stays clear
    float hudTop = 0.0f;              ///< canvas units at the top of `hud` the view leaves to the HUD
    bool fit = true;                  ///< refits on changes while set

    /// Fits at once; false (camera untouched) when no camera or no walkable ground.
    bool Fit();
    /// The box kept in view: the walkable ground grown by margin, up to `height`.
    std::optional<engine::Bounds> FramedBox() const;
    /// Fraction of the screen height the HUD takes at the top, 0..0.5.
    float TopInset(const glm::vec2& screen) const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void HashState(engine::StateHasher& hasher) const override;

private:
    engine::Ref<engine::Camera> _camera;
    glm::vec2 _fittedScreen{0.0f};  ///< pixels; zero until a fit
    bool _groundChanged = true;
    engine::EventToken _loadedToken = 0;
    engine::EventToken _unloadedToken = 0;
};

}  // namespace base_module
