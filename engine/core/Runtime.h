#pragma once
// Runtime: owns one world (scenes, time, random generator, input, routines and the
// services of the other engine subsystems). Static accessors (Time, Random, Input...)
// reach the current runtime: the most recently constructed one still alive.
//
//   Runtime runtime({.assetRoot = "assets", .seed = 7});
//   runtime.scenes().LoadSceneNow("GameScene");
//   for (int i = 0; i < 300; ++i) runtime.Step();
//
// Services (Service.h): `PhysicsWorld::Of(runtime)` makes the world on first use with
// `PhysicsWorld(Runtime&)` and keeps it until the runtime ends (after the scenes are
// torn down). A service that needs a moment of the frame keeps a ScopedFrameHook
// (FrameHook.h).
#include "engine/core/DeferredList.h"
#include "engine/core/Event.h"
#include "engine/core/FrameHook.h"
#include "engine/core/Random.h"
#include "engine/core/RuntimeConfig.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Service.h"
#include "engine/core/Time.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class RoutineScheduler;
class ComponentList;
class Component;

class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    const RuntimeConfig& config() const { return _config; }
    TimeState& time() { return _time; }
    RandomGenerator& random() { return _random; }
    SceneManager& scenes() { return *_scenes; }
    RoutineScheduler& routines() { return *_routines; }

    /// Runs one frame (the frame order is written above Runtime::Step in Runtime.cpp).
    void Step();
    void Step(float unscaledDeltaTime);
    bool quitRequested() const { return _quitRequested; }
    void Quit() { _quitRequested = true; }

    /// Hooks of one phase run by ascending `order`; equal orders in the order added.
    void AddFrameHook(FramePhase phase, FrameHook* hook, int order = 0);
    void RemoveFrameHook(FramePhase phase, FrameHook* hook);

    /// Calls OnFocusChanged on every live component that takes it (the input moment),
    /// then raises onFocusChanged. Focus lost is also how a phone's background arrives.
    void NotifyFocusChanged(bool focused);
    /// The system runs low on memory: raises onLowMemory, so every service drops what it
    /// can rebuild (caches, spare pooled copies).
    void NotifyLowMemory();
    /// Lifecycle for services and the app (components take OnFocusChanged).
    Event<bool> onFocusChanged{"focus listener"};
    Event<> onLowMemory{"low-memory listener"};
    /// A component that takes contact or trigger callbacks went live or down (the physics
    /// world decides by them which pairs anyone hears of).
    Event<Component&> onCollisionListenerChanged{"collision listener"};

    /// Hash of every transform and every component's simulation state, all scenes.
    std::uint64_t StateHash() const;

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(SceneObject&);
    friend void Destroy(Component&);
    friend void* detail::GetService(Runtime&, std::type_index, detail::MakeService, detail::EndService);
    friend void* detail::FindService(const Runtime&, std::type_index);

    // Component bookkeeping, driven by SceneObject when components go live.
    void ComponentWentLive(Component& c);
    void ComponentWentDown(Component& c);
    void QueueDestroy(SceneObject* object, Component* component);
    void RunDeferredDestruction();
    void RunHooks(FramePhase phase);
    void RunStarts();

    RuntimeConfig _config;
    TimeState _time;
    RandomGenerator _random;
    double _physicsAccumulator = 0.0;
    std::chrono::steady_clock::time_point _lastFrameStart;
    bool _quitRequested = false;
    std::unique_ptr<RoutineScheduler> _routines;
    std::unique_ptr<ComponentList> _starting;
    std::unique_ptr<ComponentList> _updating;
    std::unique_ptr<ComponentList> _stepping;
    std::unique_ptr<ComponentList> _focusing;
    // Per phase, the hooks of each order key: a hook may join or leave while its phase runs.
    std::map<int, DeferredList<FrameHook*>> _hooks[static_cast<int>(FramePhase::Count)];
    struct Doomed {
        Ref<SceneObject> object;
        Ref<Component> component;
    };
    std::vector<Doomed> _doomed;
    std::unique_ptr<SceneManager> _scenes;
    std::unordered_map<std::type_index, void*> _services;
    std::vector<std::unique_ptr<void, detail::EndService>> _serviceOrder;
};

}  // namespace engine
