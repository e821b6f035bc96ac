/*
 * Keeps a value between 0 and a maximum and mirrors it in the fill and the label when it is set.
 * Init has to run first, since the maximum starts at 0 and SetProgress then stops before it
 * touches either. Both ways of UpdateProgress end in SetProgress, at once or frame by frame
 * through MoveTo, and only MoveTo raises UpdateFinished.
 */
#include "base_module/tools/ui/ProgressBar.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace base_module {

void ProgressBar::Init(float currentProgress, float maxProgress) {
    _maxProgress = maxProgress;
    SetProgress(currentProgress);
}

void ProgressBar::SetProgress(float value) {
    _currProgress = std::clamp(value, 0.0f, std::max(_maxProgress, 0.0f));
    // The negated test also catches a NaN maximum, so the divisions below have a positive divisor.
    if (!(_maxProgress > 0.0f)) {
        engine::Log::Warning(engine::LogTag::Widgets, "Max progres must be greater than 0");
        return;
    }
    engine::Image* fill = progressBar.Get();
    if (fill) fill->SetFillAmount(_currProgress / _maxProgress);
    engine::Text* label = percent.Get();
    if (!label) return;
    // Floats in the general format: at most 7 significant digits, no trailing zeros.
    if (showPercent)
        label->SetText(fmt::format("{:.7g}%", (fill ? fill->fillAmount() : _currProgress / _maxProgress) * 100.0f));
    else
        label->SetText(fmt::format("{:.7g} / {:.7g}", _currProgress, _maxProgress));
}

void ProgressBar::SetSprites(std::shared_ptr<const engine::Sprite> backgroundSprite,
                             std::shared_ptr<const engine::Sprite> progressSprite) {
    if (engine::Image* image = background.Get()) image->SetSprite(std::move(backgroundSprite));
    if (engine::Image* image = progressBar.Get()) image->SetSprite(std::move(progressSprite));
}

void ProgressBar::UpdateProgress(float progress, bool smooth) {
    const float target = std::clamp(progress, 0.0f, std::max(_maxProgress, 0.0f));
    if (smooth) StartRoutine(MoveTo(target));
    else
        SetProgress(target);
}

engine::Routine ProgressBar::MoveTo(float target) {
    // The fraction is kept here because SetProgress gets whole numbers: rising from 0 at 0.02 s a
    // frame, a step is 0.2, and adding it to the truncated value would give 0 again each frame.
    float moving = _currProgress;
    while (_currProgress != target) {
        const float step = 10.0f * engine::Time::DeltaTime();
        moving = target > moving ? std::min(moving + step, target) : std::max(moving - step, target);
        moving = std::clamp(moving, 0.0f, std::max(_maxProgress, 0.0f));
        SetProgress(std::trunc(moving));
        co_await engine::NextFrame{};
    }
    UpdateFinished.Raise();
}

}  // namespace base_module
