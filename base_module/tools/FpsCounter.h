#pragma once
// FpsCounter: a frames-per-second label. Put it next to a Text. One frame after it
// starts it removes its own object, unless the display is switched on for the runtime
// (build/sheep --fps): then every updateInterval game seconds the label reads "FPS: 58",
// green above 29 frames per second and yellow otherwise, the average since start-up.
//
//   base_module::FpsCounter::SetDisplayEnabled(options.fps);   // before the scene loads
//   { "type": "Text" }, { "type": "FpsCounter", "updateInterval": 0.5 }
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
class Text;
}  // namespace engine

namespace base_module {

class FpsCounter : public engine::ComponentOf<FpsCounter> {
public:
    float updateInterval = 0.5f;  ///< authored: game seconds between label updates

    /// Whether counters of the current runtime show the rate instead of removing themselves.
    static void SetDisplayEnabled(bool enabled);
    static bool DisplayEnabled();

    engine::Text* fpsText() const { return _fpsText.Get(); }

    void OnStart() override;

private:
    engine::Routine Run();
    void ShowRate();

    engine::Ref<engine::Text> _fpsText;
};

}  // namespace base_module
