/*
 * Fits the camera by measuring a world box along the camera's own axes. Scene events only set a
 * flag; the next OnUpdate with `fit` on does the work, so several loads between two updates cost
 * one fit. Fit takes its box from FramedBox and the HUD's share from TopInset, then sets position
 * and size together.
 */
#include "base_module/camera/CameraFraming.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StateHasher.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace base_module {

namespace {

/// Metres between the camera and the nearest framed point: anything standing on the
/// ground taller than `height` (trees, a flung animal) stays past the near plane.
constexpr float kClearance = 20.0f;

}  // namespace

std::optional<engine::Bounds> CameraFraming::FramedBox() const {
    std::vector<engine::NavMeshSource*> sources;
    engine::SceneManager::Current()->FindComponents<engine::NavMeshSource>(sources);
    std::optional<engine::Bounds> ground;
    for (const engine::NavMeshSource* source : sources) {
        if (source->area != engine::NavArea::Walkable) continue;
        const engine::Bounds box =
            engine::Bounds{{0.0f, 0.0f, 0.0f}, {0.5f, 0.5f, 0.5f}}.Transformed(source->BoxToWorld());
        if (ground) ground->Encapsulate(box);
        else
            ground = box;
    }
    if (!ground) return std::nullopt;
    const glm::vec3 top = ground->Max();
    const glm::vec3 low = ground->Min();
    // Upward the box starts at the ground's highest point: ground from y 0 to 0.2 with height 1
    // gives 0.2 to 1.2.
    return engine::Bounds::FromMinMax({low.x - margin, top.y, low.z - margin},
                                      {top.x + margin, top.y + height, top.z + margin});
}

float CameraFraming::TopInset(const glm::vec2& screen) const {
    engine::Canvas* canvas = hud.Get();
    if (!canvas) return 0.0f;
    canvas->UpdateLayout(screen);  // the scale for this screen, also before the UI phase has seen it
    // The cap of 0.5 keeps Fit's divisor 1 - inset at half or more. Needs screen.y above zero,
    // which Fit checks first.
    return std::clamp(hudTop * canvas->scaleFactor() / screen.y, 0.0f, 0.5f);
}

bool CameraFraming::Fit() {
    const glm::vec2 screen = engine::Input::ScreenSize();
    // Recorded before the checks below, so a failed fit is not retried every frame but waits for
    // the next scene event or resize.
    _fittedScreen = screen;
    _groundChanged = false;
    const std::optional<engine::Bounds> box = FramedBox();
    if (!_camera || !box || screen.x <= 0.0f || screen.y <= 0.0f) return false;

    // The box's extent along the camera's own axes; the orientation stays as it is.
    engine::Transform& own = transform();
    const glm::vec3 right = own.Right(), up = own.Up(), forward = own.Forward();
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    const glm::vec3 lo = box->Min(), hi = box->Max();
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks one axis's side: 5 (binary 101) is hi.x, lo.y, hi.z.
        const glm::vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const glm::vec3 view{glm::dot(p, right), glm::dot(p, up), glm::dot(p, forward)};
        low = glm::min(low, view);
        high = glm::max(high, view);
    }
    const float aspect = screen.x / screen.y;
    const float inset = TopInset(screen);
    // Half the view's height; the larger need wins. At aspect 2 and inset 0.1, a box 40 across and
    // 18 up needs 10 either way.
    const float size = std::max((high.x - low.x) / (2.0f * aspect), (high.y - low.y) / (2.0f * (1.0f - inset)));
    // Centred across; down the view, centred in the band below the HUD's inset.
    const float across = (low.x + high.x) * 0.5f;
    // In that example the centre rises by 1: the view spans -9 to +11 around the box's middle, and
    // its top tenth, 2 units, stays clear.
    const float down = (low.y + high.y) * 0.5f + size * inset;
    own.SetPosition(right * across + up * down + forward * (low.z - kClearance));
    _camera->orthographicSize = size;
    return true;
}

void CameraFraming::OnCreate() {
    _camera = GetComponent<engine::Camera>();
    if (!_camera)
        engine::Log::Error(engine::LogTag::Camera, "CameraFraming on '{}': no Camera on the same object",
                           sceneObject().Path());
    auto& scenes = *engine::SceneManager::Current();
    _loadedToken = scenes.onSceneLoaded.Subscribe([this](engine::Scene&) { _groundChanged = true; });
    _unloadedToken = scenes.onSceneUnloaded.Subscribe([this](const std::string&) { _groundChanged = true; });
}

void CameraFraming::OnUpdate() {
    if (!fit) return;
    // While `fit` is off the flag stays set, so a change missed meanwhile is fitted once it is on
    // again.
    if (_groundChanged || engine::Input::ScreenSize() != _fittedScreen) Fit();
}

void CameraFraming::OnDestroy() {
    // The handlers capture `this`, so they must go before the component does.
    if (engine::SceneManager* scenes = engine::SceneManager::Current()) {
        scenes->onSceneLoaded.Unsubscribe(_loadedToken);
        scenes->onSceneUnloaded.Unsubscribe(_unloadedToken);
    }
}

void CameraFraming::HashState(engine::StateHasher& hasher) const { hasher.Add(static_cast<std::int64_t>(fit)); }

}  // namespace base_module
