#pragma once
// ClipPlayer: plays single named clips on its object, one at a time, without a state
// machine (the hearts of the game screen jump when a life is lost). Each clip plays a
// procedural motion on `target` (by default the player's own transform) and returns it
// to the pose it had when the clip began.
//
//   "ClipPlayer": {"clips": [{"name": "Hit", "length": 0.3, "motion": {"kind": "Pulse"}}]}
//   player->Play();                 // the default clip (`defaultClip`, else the first)
//   player->Play("Hit");            // false, with a warning, when there is none
//   if (player->IsPlaying()) ...
#include "engine/animation/ProceduralMotion.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationSystem;
class Transform;

struct AnimationClip {
    std::string name;
    float length = 1.0f;  ///< seconds
    bool loop = false;
    ProceduralMotion motion;
};

class ClipPlayer : public ComponentOf<ClipPlayer> {
public:
    std::vector<AnimationClip> clips;  ///< authored
    std::string defaultClip;           ///< empty: the first clip
    bool playAutomatically = false;    ///< plays the default clip whenever enabled
    Ref<Transform> target;             ///< empty: this object's transform

    bool Play();
    bool Play(std::string_view clip);
    /// Stops and puts the target back where the clip found it.
    void Stop();
    bool IsPlaying() const { return _clip >= 0; }
    bool IsPlaying(std::string_view clip) const;
    /// 0 at the start of the playing clip, 1 at its end; 0 when nothing plays.
    float NormalizedTime() const { return _time; }

    /// Advances by `dt` game seconds (the animation service calls it every frame).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    Transform& Target() const;
    int Find(std::string_view clip) const;
    bool Start(int clip);

    int _clip = -1;
    float _time = 0.0f;
    LocalPose _rest;
    AnimationSystem* _system = nullptr;
};

}  // namespace engine
