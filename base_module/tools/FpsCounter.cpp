/*
 * Shows the average frame rate since start-up in a Text, driven by one routine that OnStart
 * launches. The routine either removes the object after a frame or refreshes the label in an
 * endless loop, depending on a switch kept per runtime.
 */
#include "base_module/tools/FpsCounter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace base_module {

namespace {

// The per-runtime switch, a runtime service so one test's choice never reaches another.
struct FpsDisplay {
    explicit FpsDisplay(engine::Runtime&) {}
    bool enabled = false;
};

constexpr glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kYellow{1.0f, 0.92f, 0.016f, 1.0f};

}  // namespace

void FpsCounter::SetDisplayEnabled(bool enabled) { engine::CurrentService<FpsDisplay>()->enabled = enabled; }

bool FpsCounter::DisplayEnabled() {
    // The lookup may find no service; that counts as switched off.
    const FpsDisplay* display = engine::FindCurrentService<FpsDisplay>();
    return display && display->enabled;
}

void FpsCounter::OnStart() { StartRoutine(Run()); }

engine::Routine FpsCounter::Run() {
    _fpsText = GetComponent<engine::Text>();
    co_await engine::NextFrame{};
    if (!DisplayEnabled()) {
        engine::Destroy(sceneObject());
        co_return;
    }
    if (!_fpsText) {
        engine::Log::Error(engine::LogTag::Widgets,
                           "FpsCounter on '{}': no Text on the same object to show the rate in", sceneObject().Path());
        co_return;
    }
    while (true) {
        ShowRate();
        co_await engine::Seconds{updateInterval};
    }
}

void FpsCounter::ShowRate() {
    const double seconds = engine::Time::UnscaledTime();
    // Frames over unscaled seconds, rounded: 590 frames in 10 s give 59. The guard avoids dividing
    // by zero at time 0.
    const long fps = seconds > 0.0 ? std::lround(static_cast<double>(engine::Time::FrameCount()) / seconds) : 0;
    char buffer[32];
    // `out` points just past the last character written; no terminator is added, so the view needs
    // an explicit length.
    const auto end = fmt::format_to_n(buffer, sizeof buffer, "FPS: {}", fps).out;
    _fpsText->SetText(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    _fpsText->SetColor(fps > 29 ? kGreen : kYellow);
}

}  // namespace base_module
