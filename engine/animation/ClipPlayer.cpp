/*
 * Moves a target through one clip at a time, computing each pose afresh from the rest pose saved
 * when play began, so errors don't build up between frames. Play picks an index, Start saves the
 * rest pose and shows phase 0, Advance moves the phase on, and Stop writes the rest pose back. A
 * `_clip` other than -1 indexes `clips`, so don't shorten or reorder that list, or swap the
 * target, during play.
 */
#include "engine/animation/ClipPlayer.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <cmath>

namespace engine {

void ClipPlayer::OnEnable() {
    _system = AnimationSystem::Current();
    _system->Add(*this);
    if (playAutomatically) Play();
}

void ClipPlayer::OnDisable() {
    Stop();
    if (_system) _system->Remove(*this);
    _system = nullptr;
}

Transform& ClipPlayer::Target() const {
    Transform* t = target.Get();
    return t ? *t : transform();
}

int ClipPlayer::Find(std::string_view clip) const {
    for (std::size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == clip) return static_cast<int>(i);
    return -1;
}

bool ClipPlayer::Play() {
    if (clips.empty()) {
        Log::Warning(LogTag::Animation, "ClipPlayer on '{}' has no clips to play", sceneObject().Path());
        return false;
    }
    return defaultClip.empty() ? Start(0) : Play(defaultClip);
}

bool ClipPlayer::Play(std::string_view clip) {
    const int index = Find(clip);
    if (index < 0) {
        Log::Warning(LogTag::Animation, "ClipPlayer on '{}' has no clip named '{}'", sceneObject().Path(), clip);
        return false;
    }
    return Start(index);
}

bool ClipPlayer::Start(int clip) {
    // Playing again restarts from the pose the first play found, not a mid-motion one.
    if (_clip < 0) _rest = LocalPose::Of(Target());
    _clip = clip;
    _time = 0.0f;
    // Written even for kind None: a switch from a moving clip then puts the target back at rest,
    // which Stop skips for None.
    EvaluateMotion(clips[clip].motion, _rest, 0.0f).ApplyTo(Target());
    return true;
}

void ClipPlayer::Stop() {
    if (_clip < 0) return;
    if (clips[_clip].motion.kind != MotionKind::None) _rest.ApplyTo(Target());
    _clip = -1;
    _time = 0.0f;
}

bool ClipPlayer::IsPlaying(std::string_view clip) const { return _clip >= 0 && clips[_clip].name == clip; }

void ClipPlayer::Advance(float dt) {
    if (_clip < 0 || dt <= 0.0f) return;
    const AnimationClip& clip = clips[_clip];
    // `_time` is a fraction, not seconds: 0.03 s of a 0.3 s clip adds 0.1. The floor keeps a zero
    // length from dividing by zero.
    _time += dt / std::max(clip.length, 1e-3f);
    if (_time >= 1.0f) {
        if (!clip.loop) {
            Stop();
            return;
        }
        // Drops every whole loop a long frame crossed: 2.25 becomes 0.25.
        _time -= std::floor(_time);
    }
    if (clip.motion.kind != MotionKind::None) EvaluateMotion(clip.motion, _rest, _time).ApplyTo(Target());
}

}  // namespace engine
