/*
 * Keeps a scene's root objects and carries them from inactive to live to destroyed. Roots added
 * before the scene is live stay inactive until SetLive; later ones are activated on the spot.
 * Teardown destroys them one by one.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() = default;

SceneObject& Scene::CreateObject(std::string name) { return AddRoot(std::make_unique<SceneObject>(std::move(name))); }

SceneObject& Scene::AddRoot(std::unique_ptr<SceneObject> root) {
    root->_parent = nullptr;
    root->SetScene(this);
    _roots.push_back(std::move(root));
    SceneObject& added = *_roots.back();
    added._transform.Invalidate(true);
    added.PropagateActive(_live);
    return added;
}

SceneObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // The first root with a matching name decides the result: for "A/B", a second root named A is
    // not tried when the first has no child B.
    for (const auto& root : _roots)
        if (root->name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}

void Scene::SetLive() {
    _live = true;
    // A root's OnCreate may move it out (KeepAcrossLoads) or destroy it, which shifts
    // _roots: walk the roots present now, so none of the others is skipped.
    std::vector<Ref<SceneObject>> roots;
    roots.reserve(_roots.size());
    for (const auto& root : _roots) roots.emplace_back(root.get());
    for (const Ref<SceneObject>& ref : roots)
        if (SceneObject* root = ref.Get(); root && root->scene() == this) root->PropagateActive(true);
}

void Scene::Teardown() {
    while (!_roots.empty()) DestroyImmediate(*_roots.front());
    // Cleared last, so a root added during the destruction is still activated, and the loop
    // destroys it too.
    _live = false;
}

std::unique_ptr<SceneObject> Scene::DetachRoot(SceneObject& root) {
    for (auto it = _roots.begin(); it != _roots.end(); ++it)
        if (it->get() == &root) {
            // Moved out before the erase, which would otherwise destroy the object.
            std::unique_ptr<SceneObject> owned = std::move(*it);
            _roots.erase(it);
            return owned;
        }
    return nullptr;
}

}  // namespace engine
