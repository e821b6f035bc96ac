/*
 * Turns requests to load and unload scenes into scenes that go live or are torn down. Queued
 * requests wait in _pending until ProcessPending carries them out in order through LoadSceneNow or
 * Unload; a direct LoadSceneNow skips the queue. A scene is filled before it goes live, and only a
 * successful build puts it into _scenes. The persistent scene stands outside that list, so a
 * request by name never reaches it.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>

namespace engine {

SceneManager::SceneManager() { _persistent._live = true; }

SceneManager::~SceneManager() = default;

SceneManager* SceneManager::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->scenes() : nullptr;
}

void SceneManager::RegisterBuilder(const std::string& name, Builder builder) { _builders[name] = std::move(builder); }

// With A and B loaded, a Single load of C queues unload A, unload B, load C. The unloads go first
// because Unload matches by name: reloading A must remove the old A before the new one joins the
// list.
void SceneManager::LoadScene(const std::string& name, Mode mode) {
    if (mode == Mode::Single)
        for (const auto& scene : _scenes) _pending.push_back({scene->name(), false});
    _pending.push_back({name, true});
}

void SceneManager::UnloadScene(const std::string& name) { _pending.push_back({name, false}); }

Result<> SceneManager::Build(Scene& scene) {
    // A builder that throws failed like one that returned a failure: the load reports
    // it and the frame goes on.
    try {
        auto it = _builders.find(scene.name());
        if (it != _builders.end()) return it->second(scene);
        if (_loader) return _loader(scene);
        return Failure("no scene named '" + scene.name() + "'");
    } catch (const std::exception& e) {
        return Failure(std::string(e.what()));
    }
}

Result<> SceneManager::LoadSceneNow(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    Result<> built = Build(*scene);
    if (!built) {
        // The scene never went live, so freeing it runs no moment.
        scene.reset();
        LogLoadFailure(name, built.error());
        onSceneLoadFailed.RaiseAt(name, name, built.error());
        return built;
    }
    // Listed before it goes live, so moments run by SetLive can already find the scene by name.
    Scene& loaded = *_scenes.emplace_back(std::move(scene));
    loaded.SetLive();
    onSceneLoaded.RaiseAt(name, loaded);
    return {};
}

void SceneManager::LogLoadFailure(const std::string& name, const std::string& error) {
    Log::Error(LogTag::Core, "cannot load scene '{}': {}", name, error);
}

void SceneManager::ProcessPending() {
    if (_pending.empty()) return;
    // Requests made by builders, moments or listeners during the loop land in the emptied _pending
    // and wait for the next call, so the vector being walked never changes.
    std::vector<Request> requests;
    requests.swap(_pending);
    for (const Request& r : requests) {
        if (r.load) (void)LoadSceneNow(r.name);  // a failure is logged and raised there
        else
            Unload(r.name);
    }
}

void SceneManager::Unload(const std::string& name) {
    auto it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s->name() == name; });
    if (it == _scenes.end()) {
        Log::Warning(LogTag::Core, "cannot unload scene '{}': it is not loaded", name);
        return;
    }
    Scene* scene = it->get();
    scene->Teardown();
    // Teardown may have loaded or unloaded other scenes: find ours again.
    it = std::find_if(_scenes.begin(), _scenes.end(), [&](const auto& s) { return s.get() == scene; });
    if (it != _scenes.end()) _scenes.erase(it);
    onSceneUnloaded.RaiseAt(name, name);
}

Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& scene : _scenes)
        if (scene->name() == name) return scene.get();
    return nullptr;
}

Scene& SceneManager::CreateScene(const std::string& name) {
    Scene& scene = *_scenes.emplace_back(std::make_unique<Scene>(name));
    scene.SetLive();
    return scene;
}

void SceneManager::UnloadAll() {
    _pending.clear();
    while (!_scenes.empty()) {
        _scenes.back()->Teardown();
        _scenes.pop_back();
    }
    // Kept objects go last, once the other scenes are gone.
    _persistent.Teardown();
}

}  // namespace engine
