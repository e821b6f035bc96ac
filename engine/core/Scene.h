#pragma once
// Scene: a named set of root objects. Scenes are loaded and unloaded by the
// SceneManager; a scene is live (its objects active) only once its load completed.
#include "engine/core/SceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    explicit Scene(std::string name) : _name(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return _name; }
    bool isLoaded() const { return _live; }

    /// A new root object (active at once when the scene is live).
    SceneObject& CreateObject(std::string name);
    /// Adds a detached graph as a root; its moments run when the scene is live.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> root);

    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& Root(std::size_t index) const { return *_roots[index]; }
    /// Object by path from a root, "Root/Child"; null when absent.
    SceneObject* Find(std::string_view path) const;

    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& root : _roots)
            if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindComponents(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& root : _roots) root->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class SceneObject;
    friend class SceneManager;
    friend class Transform;
    friend void DestroyImmediate(SceneObject&);
    friend void KeepAcrossLoads(SceneObject&);

    void SetLive();
    /// Disables and destroys every object (moments run), then frees them.
    void Teardown();
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& root);

    std::string _name;
    bool _live = false;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace engine
