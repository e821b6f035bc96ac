#pragma once
// SceneManager: loads and unloads scenes by name, asynchronously.
//
//   scenes.onSceneLoaded.Subscribe([](Scene& s) { ... });
//   scenes.LoadScene("Level-3");          // completes at the start of a later frame
//   scenes.UnloadScene("Level-3");        // then onSceneUnloaded("Level-3")
//
// A scene's content comes from a builder registered under its name (scenes built in
// code) or else from the loader (scene files, installed by the asset database). The
// persistent scene holds objects kept across loads; it is never unloaded.
#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
public:
    /// Fills `scene` with detached content; a failure (or a throw) leaves nothing of the
    /// scene.
    using Builder = std::function<Result<>(Scene& scene)>;

    SceneManager();
    ~SceneManager();

    /// The current runtime's scenes, for a caller that holds no runtime (a component);
    /// null without a runtime. With a runtime in hand: runtime.scenes().
    static SceneManager* Current();

    void RegisterBuilder(const std::string& name, Builder builder);
    void SetLoader(Builder loader) { _loader = std::move(loader); }

    enum class Mode { Additive, Single };
    /// Queues the load; Single also unloads every other scene first (not the persistent one).
    void LoadScene(const std::string& name, Mode mode = Mode::Additive);
    void UnloadScene(const std::string& name);
    /// Loads at once (tools, tests and the app's first scene). A failure is logged and
    /// raised on onSceneLoadFailed as well.
    Result<> LoadSceneNow(const std::string& name);
    /// The line a failed load logs, for a caller that finds the scene missing before any
    /// runtime exists (the app checks its first scene before it makes the data directory).
    static void LogLoadFailure(const std::string& name, const std::string& error);

    Scene* GetScene(const std::string& name) const;
    std::size_t SceneCount() const { return _scenes.size(); }
    /// Loaded scenes in load order; the persistent scene is not among them.
    Scene& SceneAt(std::size_t index) const { return *_scenes[index]; }
    Scene& Persistent() { return _persistent; }
    /// A new empty live scene, at once (code-built worlds and tests).
    Scene& CreateScene(const std::string& name);

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        if (T* t = _persistent.FindComponent<T>(includeInactive)) return t;
        for (const auto& s : _scenes)
            if (T* t = s->FindComponent<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        _persistent.FindComponents<T>(out, includeInactive);
        for (const auto& s : _scenes) s->FindComponents<T>(out, includeInactive);
    }

    Event<Scene&> onSceneLoaded{"scene loaded listener"};
    Event<const std::string&> onSceneUnloaded{"scene unloaded listener"};
    Event<const std::string&, const std::string&> onSceneLoadFailed{"scene load failed listener"};  ///< name, error

    /// Completes queued loads and unloads (the runtime calls it at frame start).
    void ProcessPending();
    /// Tears every scene down (runtime shutdown).
    void UnloadAll();

private:
    struct Request {
        std::string name;
        bool load;
    };
    Result<> Build(Scene& scene);
    void Unload(const std::string& name);

    std::map<std::string, Builder> _builders;
    Builder _loader;
    std::vector<Request> _pending;
    std::vector<std::unique_ptr<Scene>> _scenes;
    Scene _persistent{"Persistent"};
};

}  // namespace engine
