/*
 * Turns the state of the running match into pointer events, one dash at a time. While idle, Poll
 * asks PlanDash for a target; once there is a plan it sends press, move and release over the
 * following frames. The plan lives in _drag, _pressFrame and _releaseFrame, and a negative
 * _pressFrame means no dash is under way. Spike walls are gathered when the level number changes,
 * as flat x/z rectangles that the path test reads. Attach has to come first, since Poll does
 * nothing without a controller.
 */
#include "game/bot/Bot.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Body.h"
#include "game/data/LevelData.h"
#include "game/enemies/Enemy.h"
#include "game/game/GameController.h"
#include "game/player/PlayerController.h"

#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kSheepRadius = 0.6f;       // metres kept from a spike wall's box
constexpr float kReadySpeed = 1.0f;        // m/s: below it the last dash is over
constexpr int kAimFrames = 5;              // frames between press and release (0.1 s of aiming)
constexpr int kCooldownFrames = 15;        // frames after a release before the next plan: a reaction time
constexpr float kFullDashDistance = 7.0f;  // metres a full deflection is meant for
constexpr float kJitterDegrees = 8.0f;     // a thumb is not exact

// The bot's draws stay apart from the engine's stream: another seed path altogether.
constexpr std::uint32_t kSeedSalt = 0x9E3779B9u;

// Walks the tree depth first and skips the whole subtree of an inactive object. Each box is packed
// as (min x, min z, max x, max z), taken as the position plus and minus half the world scale:
// position (2, 0, 5) with scale (4, 1, 2) gives (0, 4, 4, 6).
void CollectSpikes(const engine::SceneObject& object, std::vector<glm::vec4>& out) {
    if (!object.activeInHierarchy()) return;
    if (object.CompareTag("SpikeWall")) {
        const glm::vec3 p = object.transform().Position();
        const glm::vec3 half = object.transform().LossyScale() * 0.5f;
        out.emplace_back(p.x - half.x, p.z - half.z, p.x + half.x, p.z + half.z);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectSpikes(object.Child(i), out);
}

// Segment a-b against an axis-aligned rectangle (slab test in x/z).
bool SegmentHitsBox(glm::vec2 a, glm::vec2 b, glm::vec2 min, glm::vec2 max) {
    // t0 to t1 is the part of the segment inside the slabs tested so far. From (0, 0) to (10, 0)
    // against the box (4, -1) to (6, 1), x narrows it to 0.4 to 0.6; z does not change, so it only
    // has to lie within the box, and the result is a hit.
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec2 d = b - a;
    for (int axis = 0; axis < 2; ++axis) {
        if (std::fabs(d[axis]) < 1e-6f) {
            if (a[axis] < min[axis] || a[axis] > max[axis]) return false;
            continue;
        }
        float ta = (min[axis] - a[axis]) / d[axis], tb = (max[axis] - a[axis]) / d[axis];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

Bot::Bot(std::uint32_t seed) : _random(seed ^ kSeedSalt) {}

void Bot::Attach(GameController& controller) { _controller = &controller; }

void Bot::FindSpikes() {
    _spikes.clear();
    std::vector<glm::vec4> boxes;
    auto& scenes = *engine::SceneManager::Current();
    for (std::size_t s = 0; s < scenes.SceneCount(); ++s)
        for (std::size_t r = 0; r < scenes.SceneAt(s).RootCount(); ++r) CollectSpikes(scenes.SceneAt(s).Root(r), boxes);
    // Widening the boxes by the sheep's radius lets the path test treat the sheep as a point.
    for (const glm::vec4& b : boxes)
        _spikes.push_back({{b.x - kSheepRadius, b.y - kSheepRadius}, {b.z + kSheepRadius, b.w + kSheepRadius}});
}

bool Bot::PathCrossesSpikes(const glm::vec3& from, const glm::vec3& to) const {
    // The dash carries on past the target, so look a little beyond it.
    const glm::vec3 beyond = to + (to - from) * 0.3f;
    for (const Spike& s : _spikes)
        if (SegmentHitsBox({from.x, from.z}, {beyond.x, beyond.z}, s.min, s.max)) return true;
    return false;
}

bool Bot::PlanDash(std::int64_t frame) {
    PlayerController* sheep = _controller->player.Get();
    if (!sheep || !sheep->CanMove() || sheep->IsStunned() || !sheep->Active()) return false;
    if (const engine::Body* body = sheep->rigidbody.Get(); body && glm::length(body->Velocity()) > kReadySpeed)
        return false;
    if (_spikesOfLevel != _controller->CurrentLevel().number) {
        FindSpikes();
        _spikesOfLevel = _controller->CurrentLevel().number;
    }
    const glm::vec3 from = sheep->transform().Position();
    const Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<Enemy>& enemy : _controller->Enemies()) {
        if (!enemy || !enemy->IsAlive()) continue;
        const glm::vec3 to = enemy->transform().Position();
        const float distance = glm::distance(glm::vec2(from.x, from.z), glm::vec2(to.x, to.z));
        // The strict comparison keeps the earlier of two equally near enemies. Testing the
        // distance first spares the ray and spike tests for enemies that could not win anyway.
        if (distance >= bestDistance || distance < 0.2f) continue;
        if (engine::NavMesh::Raycast(from, to) || PathCrossesSpikes(from, to)) continue;
        best = enemy.Get();
        bestDistance = distance;
    }
    if (!best) return false;
    const glm::vec3 to = best->transform().Position();
    // Both draws come after a target is found, so frames without a plan do not advance the
    // generator.
    const float jitter = glm::radians(_random.Range(-kJitterDegrees, kJitterDegrees));
    const float angle = std::atan2(to.x - from.x, to.z - from.z) + jitter;
    // At 3.5 m the share is 0.5, a drag of 54 to 60 pixels after the random factor. Below 3.15 m
    // the floor of 0.45 takes over.
    const float deflection = std::clamp(bestDistance / kFullDashDistance, 0.45f, 1.0f) * _random.Range(0.9f, 1.0f);
    // Stick up is world +z, right is +x.
    _drag = glm::vec2(std::sin(angle), std::cos(angle)) * std::min(deflection, 1.0f) * kStickRadius;
    _pressFrame = frame;
    _releaseFrame = frame + 1 + kAimFrames;
    return true;
}

void Bot::Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) {
    if (!_controller) return;
    if (_pressFrame < 0) {
        if (frame < _readyFrame || !PlanDash(frame)) return;
        _press = engine::InputSystem::Current()->state().screenSize * kPressShare;
        out.push_back({engine::InputEventType::PointerDown, engine::kMouseId, _press});
        return;
    }
    if (frame == _pressFrame + 1) {
        out.push_back({engine::InputEventType::PointerMove, engine::kMouseId, _press + _drag});
    } else if (frame >= _releaseFrame) {
        // The release repeats the dragged position, since that offset carries the aim. A press at
        // frame 100 moves at 101, releases at 106 and allows the next plan from 121.
        out.push_back({engine::InputEventType::PointerUp, engine::kMouseId, _press + _drag});
        _pressFrame = -1;
        _readyFrame = frame + kCooldownFrames;
    }
}

}  // namespace game
