#include "engine/core/Runtime.h"

#include "engine/core/CallMoment.h"
#include "engine/core/ComponentList.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/StateHasher.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <cstdlib>

namespace engine {

namespace {

// The runtimes alive, in the order they were made. The current one is the latest of
// them, except while a CurrentScope makes another current (its frame, its teardown).
std::vector<Runtime*> g_alive;
Runtime* g_current = nullptr;

bool Alive(const Runtime* runtime) { return std::find(g_alive.begin(), g_alive.end(), runtime) != g_alive.end(); }
Runtime* Latest() { return g_alive.empty() ? nullptr : g_alive.back(); }

const char* PhaseName(FramePhase phase) {
    switch (phase) {
        case FramePhase::Input: return "input";
        case FramePhase::Services: return "services";
        case FramePhase::PhysicsWorldStep: return "physics step";
        case FramePhase::UiEvents: return "ui events";
        case FramePhase::Navigation: return "navigation";
        case FramePhase::Animation: return "animation";
        case FramePhase::Effects: return "effects";
        case FramePhase::UiLayout: return "ui layout";
        case FramePhase::Render: return "render";
        case FramePhase::Count: break;
    }
    return "?";
}

// Makes `runtime` current for a scope (a frame, a teardown), whatever else exists.
class CurrentScope {
public:
    explicit CurrentScope(Runtime* runtime) : _saved(g_current) { g_current = runtime; }
    // The one current before may have ended meanwhile (a frame that ends a runtime).
    ~CurrentScope() { g_current = Alive(_saved) ? _saved : Latest(); }

private:
    Runtime* _saved;
};

}  // namespace

std::filesystem::path DefaultAssetRoot() {
    if (const char* root = std::getenv("SHEEP_ASSET_ROOT"); root && *root) return root;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_directory(exe.parent_path() / "assets")) return exe.parent_path() / "assets";
#ifdef SHEEP_SOURCE_ASSET_ROOT
    return SHEEP_SOURCE_ASSET_ROOT;
#else
    return "assets";
#endif
}

Runtime::Runtime(RuntimeConfig config)
    : _config(std::move(config)),
      _random(_config.seed),
      _routines(std::make_unique<RoutineScheduler>()),
      _starting(std::make_unique<ComponentList>(&Component::_startSlot)),
      _updating(std::make_unique<ComponentList>(&Component::_updateSlot)),
      _stepping(std::make_unique<ComponentList>(&Component::_physicsSlot)),
      _focusing(std::make_unique<ComponentList>(&Component::_focusSlot)),
      _scenes(std::make_unique<SceneManager>()) {
    if (_config.assetRoot.empty()) _config.assetRoot = DefaultAssetRoot();
    g_alive.push_back(this);
    g_current = this;
    _doomed.reserve(64);
}

Runtime::~Runtime() {
    {
        CurrentScope scope(this);
        _scenes->UnloadAll();
        RunDeferredDestruction();
        _routines.reset();
        // Services go in reverse order of creation: later ones may use earlier ones.
        while (!_serviceOrder.empty()) _serviceOrder.pop_back();
        _services.clear();
    }
    g_alive.erase(std::find(g_alive.begin(), g_alive.end(), this));
    if (g_current == this) g_current = Latest();
}

namespace detail {

void* GetService(Runtime& runtime, std::type_index type, MakeService make, EndService end) {
    if (void* found = FindService(runtime, type)) return found;
    // Made before it is listed: a service that makes others in its constructor ends after them.
    std::unique_ptr<void, EndService> service(make(runtime), end);
    void* made = service.get();
    runtime._services.emplace(type, made);
    runtime._serviceOrder.push_back(std::move(service));
    return made;
}

void* GetCurrentService(std::type_index type, MakeService make, EndService end) {
    return g_current ? GetService(*g_current, type, make, end) : nullptr;
}

void* FindService(const Runtime& runtime, std::type_index type) {
    auto it = runtime._services.find(type);
    return it == runtime._services.end() ? nullptr : it->second;
}

void* FindCurrentService(std::type_index type) { return g_current ? FindService(*g_current, type) : nullptr; }

}  // namespace detail

Runtime& Runtime::Current() {
    assert(g_current && "no runtime exists");
    return *g_current;
}

Runtime* Runtime::CurrentOrNull() { return g_current; }

void Runtime::AddFrameHook(FramePhase phase, FrameHook* hook, int order) {
    auto& byOrder = _hooks[static_cast<int>(phase)];
    for (const auto& [key, hooks] : byOrder)
        for (std::size_t i = 0; i < hooks.Size(); ++i)
            if (hooks.At(i) == hook) return;
    byOrder[order].Add(hook);
}

void Runtime::RemoveFrameHook(FramePhase phase, FrameHook* hook) {
    for (auto& [key, hooks] : _hooks[static_cast<int>(phase)]) hooks.Remove(hook);
}

void Runtime::RunHooks(FramePhase phase) {
    // std::map keeps its nodes where they are when a hook adds a new order key meanwhile.
    for (auto& [key, hooks] : _hooks[static_cast<int>(phase)])
        hooks.ForEach([phase](FrameHook& hook) {
            // A fault raised inside a service's moment (a click handler that opens a window
            // nobody registered) is logged and the frame goes on, as for component moments.
            CallContained(LogTag::Core, std::string_view(PhaseName(phase)), "frame hook",
                          [&] { hook.RunPhase(phase); });
        });
}

void Runtime::NotifyFocusChanged(bool focused) {
    for (std::size_t i = 0; i < _focusing->Size(); ++i)
        if (Component* c = _focusing->At(i)) CallMoment(*c, "OnFocusChanged", [&] { c->OnFocusChanged(focused); });
    onFocusChanged.Raise(focused);
}

void Runtime::NotifyLowMemory() {
    CurrentScope scope(this);
    onLowMemory.Raise();
}

void Runtime::ComponentWentLive(Component& c) {
    if (c._moments & (Component::kStart | Component::kUpdate)) {
        if (!c._started) _starting->Add(c);
        else if (c._moments & Component::kUpdate)
            _updating->Add(c);
    } else {
        c._started = true;
    }
    if (c._moments & Component::kPhysicsStep) _stepping->Add(c);
    if (c._moments & Component::kFocus) _focusing->Add(c);
    if (c._moments & Component::kCollision) onCollisionListenerChanged.Raise(c);
}

void Runtime::ComponentWentDown(Component& c) {
    _starting->Remove(c);
    _updating->Remove(c);
    _stepping->Remove(c);
    _focusing->Remove(c);
    if (c._moments & Component::kCollision) onCollisionListenerChanged.Raise(c);
}

void Runtime::QueueDestroy(SceneObject* object, Component* component) { _doomed.push_back({object, component}); }

void Runtime::RunDeferredDestruction() {
    // Destroying may queue more (an OnDestroy that destroys): run until none is left.
    while (!_doomed.empty()) {
        std::vector<Doomed> batch;
        batch.swap(_doomed);
        for (Doomed& d : batch) {
            if (SceneObject* o = d.object.Get()) DestroyImmediate(*o);
            else if (Component* c = d.component.Get())
                DestroyImmediate(*c);
        }
    }
}

void Runtime::RunStarts() {
    for (std::size_t i = 0; i < _starting->Size(); ++i) {
        Component* c = _starting->At(i);
        if (!c) continue;
        _starting->Remove(*c);
        c->_started = true;
        if (c->_moments & Component::kStart) CallMoment(*c, "OnStart", [&] { c->OnStart(); });
        if (c->_live && (c->_moments & Component::kUpdate)) _updating->Add(*c);
    }
    _starting->Compact();
}

void Runtime::Step() {
    if (_config.fixedFrameTime > 0.0f) {
        Step(_config.fixedFrameTime);
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    const float dt = _time.frameCount == 0 ? TimeState::kFixedDeltaTime
                                           : std::chrono::duration<float>(now - _lastFrameStart).count();
    _lastFrameStart = now;
    Step(dt);
}

// One frame, in this order:
//   1. scene loads and unloads complete (their notifications)
//   2. input (pointer, touches, back key, focus), then services poll (http...)
//   3. first-frame calls (OnStart)
//   4. physics steps while the scaled accumulator allows: OnPhysicsStep on all, the
//      world step, then contact and trigger callbacks (inside the physics hook)
//   5. UI event dispatch (clicks, drags)
//   6. OnUpdate
//   7. routines waiting a frame or seconds
//   8. navigation crowd update, 9. animation (events fire), then particles and
//      trails, 10. UI layout, then render
//   11. end-of-frame routines
//   12. deferred destruction
void Runtime::Step(float unscaledDeltaTime) {
    CurrentScope scope(this);
    const float dt = std::clamp(unscaledDeltaTime, 0.0f, TimeState::kMaximumDeltaTime);
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.scale;
    _time.gameTime += _time.deltaTime;
    _time.unscaledTime += dt;
    _routines->SetFrame(_time.frameCount, _time.gameTime, _time.unscaledTime);

    _scenes->ProcessPending();

    RunHooks(FramePhase::Input);
    RunHooks(FramePhase::Services);

    RunStarts();

    // The accumulator is in game seconds; the epsilon keeps 50 frames of 0.02 s at
    // exactly 50 steps despite rounding.
    _physicsAccumulator += _time.deltaTime;
    while (_physicsAccumulator >= TimeState::kFixedDeltaTime - 1e-6) {
        _physicsAccumulator -= TimeState::kFixedDeltaTime;
        _time.inPhysicsStep = true;
        for (std::size_t i = 0; i < _stepping->Size(); ++i)
            if (Component* c = _stepping->At(i)) CallMoment(*c, "OnPhysicsStep", [&] { c->OnPhysicsStep(); });
        RunHooks(FramePhase::PhysicsWorldStep);
        _time.inPhysicsStep = false;
    }
    if (_physicsAccumulator < 0.0) _physicsAccumulator = 0.0;

    RunHooks(FramePhase::UiEvents);

    for (std::size_t i = 0; i < _updating->Size(); ++i)
        if (Component* c = _updating->At(i)) CallMoment(*c, "OnUpdate", [&] { c->OnUpdate(); });

    _routines->ResumeFrameWaits(_time.frameCount, _time.gameTime, _time.unscaledTime);

    RunHooks(FramePhase::Navigation);
    RunHooks(FramePhase::Animation);
    RunHooks(FramePhase::Effects);
    RunHooks(FramePhase::UiLayout);
    RunHooks(FramePhase::Render);

    _routines->ResumeEndOfFrame();
    RunDeferredDestruction();

    _updating->Compact();
    _stepping->Compact();
    _focusing->Compact();
    ++_time.frameCount;
}

namespace {

void HashObject(const SceneObject& o, StateHasher& h) {
    h.Add(std::string_view(o.name()));
    h.Add(std::int64_t(o.activeInHierarchy()));
    const Transform& t = o.transform();
    h.Add(t.Position());
    h.Add(t.Rotation());
    h.Add(t.LossyScale());
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) o.ComponentAt(i).HashState(h);
    for (std::size_t i = 0; i < o.ChildCount(); ++i) HashObject(o.Child(i), h);
}

void HashScene(const Scene& s, StateHasher& h) {
    h.Add(std::string_view(s.name()));
    for (std::size_t i = 0; i < s.RootCount(); ++i) HashObject(s.Root(i), h);
}

}  // namespace

std::uint64_t Runtime::StateHash() const {
    StateHasher h;
    h.Add(_time.frameCount);
    h.Add(std::int64_t(_random.StateHash()));
    HashScene(_scenes->Persistent(), h);
    for (std::size_t i = 0; i < _scenes->SceneCount(); ++i) HashScene(_scenes->SceneAt(i), h);
    return h.Value();
}

}  // namespace engine
