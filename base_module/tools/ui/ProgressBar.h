#pragma once
// ProgressBar: a value from 0 to a maximum shown as the fill of an image, with an
// optional label reading "50%" or "5 / 10"; it can move to a new value gradually
// (10 units per second of game time, in whole steps) and says when it arrives.
//
//   bar->Init(0, 10);
//   bar->UpdateFinished.Subscribe([] { ... });
//   bar->UpdateProgress(4, true);            // 0, 1, 2, 3, 4 over about 0.4 s
//   bar->IncrementProgress(1, false);        // at once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <memory>

namespace engine {
class Image;
class Text;
struct Sprite;
}  // namespace engine

namespace base_module {

class ProgressBar : public engine::ComponentOf<ProgressBar> {
public:
    engine::Ref<engine::Image> background;   ///< authored
    engine::Ref<engine::Image> progressBar;  ///< authored: its fill amount shows the progress
    engine::Ref<engine::Text> percent;       ///< authored, optional
    bool showPercent = true;                 ///< authored: "50%" when true, "5 / 10" when false
    engine::Event<> UpdateFinished;

    void Init(float currentProgress, float maxProgress);
    float Progress() const { return _currProgress; }
    void SetProgress(float value);
    /// Defined for a maximum greater than 0.
    int ProgressPercent() const { return static_cast<int>(_currProgress / _maxProgress * 100.0f); }
    bool IsFinished() const { return _currProgress == _maxProgress; }
    void SetSprites(std::shared_ptr<const engine::Sprite> backgroundSprite,
                    std::shared_ptr<const engine::Sprite> progressSprite);
    void UpdateProgress(float progress, bool smooth);
    void IncrementProgress(float increment, bool smooth) { UpdateProgress(_currProgress + increment, smooth); }

    void OnDestroy() override { StopAllRoutines(); }

private:
    engine::Routine MoveTo(float target);

    float _currProgress = 0.0f;
    float _maxProgress = 0.0f;
};

}  // namespace base_module
