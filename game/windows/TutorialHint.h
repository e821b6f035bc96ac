#pragma once
// TutorialHint: the first match's lesson on the game screen. Until the player's first
// dash a ghost finger presses at `pressAt`, drags to `dragTo` (away from the sheep) and
// lifts, over a ghost of the stick's ring; the `label` line says what it does until the
// player first presses. A release that launched no dash shows the line again for a
// moment. The first dash stores Storage::TutorialDone and the hint never shows again.
//
// A child of the game screen's template; every graphic is authored with raycastTarget
// false so presses go to the stick. It steps aside while the stick is held and while paused.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <glm/glm.hpp>

namespace game {

class Joystick;
class PlayerController;
enum class JoystickPhase : std::int32_t;

class TutorialHint : public engine::ComponentOf<TutorialHint> {
public:
    engine::Ref<engine::RectTransform> finger;  ///< authored: pivot at the fingertip
    engine::Ref<engine::RectTransform> ring;    ///< authored: the ghost stick's ring
    engine::Ref<engine::SceneObject> label;     ///< authored: the line of text
    glm::vec2 pressAt{0.0f};                    ///< authored: anchored position of the press, pixels
    glm::vec2 dragTo{0.0f};                     ///< authored: anchored position the drag ends at, pixels

    /// Whether the line of text is up now.
    bool TextShown() const;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void JoystickOnStateChanged(JoystickPhase state);
    void Finish();
    /// Places the ghost for `phase` seconds into its loop.
    void Animate(float phase);
    void ShowGhost(bool shown);

    engine::Ref<PlayerController> _player;
    engine::Ref<Joystick> _joystick;
    float _fingerAlpha = 1.0f;  ///< authored opacity at the ghost's fullest
    float _ringAlpha = 1.0f;
    float _loopSeconds = 0.0f;  ///< real seconds into the ghost's loop
    float _textSeconds = 0.0f;  ///< real seconds the reminder line stays up
    bool _pressedOnce = false;  ///< the player has touched the stick
    bool _held = false;         ///< the stick is held now
};

}  // namespace game
