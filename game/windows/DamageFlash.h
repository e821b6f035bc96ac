#pragma once
// DamageFlash: the screen's rim lights up when the sheep loses lives, then fades, in real
// seconds (an aim's slow motion does not stretch it). Its `image` is a full-screen Image
// on a child (the sliced edge glow, raycastTarget false), switched off while clear.
//
//   flash->Flash();   // at full `peakAlpha`, gone after `fadeSeconds`
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace game {

class DamageFlash : public engine::ComponentOf<DamageFlash> {
public:
    engine::Ref<engine::Image> image;  ///< authored: on a child of this object
    float peakAlpha = 0.8f;            ///< authored: opacity at the moment of the loss
    float fadeSeconds = 0.5f;          ///< authored: real seconds to clear

    void Flash();
    /// The opacity now: 0 when no flash is under way.
    float Alpha() const { return _alpha; }

    void OnStart() override;
    void OnUpdate() override;

private:
    void Apply();

    float _alpha = 0.0f;
};

}  // namespace game
