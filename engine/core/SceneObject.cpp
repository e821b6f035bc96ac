/*
 * Keeps a tree of objects and drives the moments of their components as activity changes. An
 * object is active when its parent (or, for a root, its loaded scene) is active and its own flag
 * is set; PropagateActive carries a change down the tree, and GoLive and GoDown tell the runtime
 * which components take part. Destroy only queues with the runtime, while DestroyImmediate
 * deactivates, runs OnDestroy and frees on the spot. Moments may re-enter this code, so state is
 * set before each call and checked again after it.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/CallMoment.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

#include <cassert>

namespace engine {

SceneObject::SceneObject(std::string name) : _name(std::move(name)) {}

SceneObject::~SceneObject() {
    // Freed without moments (a failed load, a runtime shutting down): make sure the
    // runtime holds no pointer to what is going away.
    Runtime* runtime = Runtime::CurrentOrNull();
    for (auto& c : _components) {
        if (!c || !runtime) continue;
        if (c->_live) runtime->ComponentWentDown(*c);
        if (c->_routineCount) runtime->routines().StopAll(*c);
    }
    _children.clear();
    _components.clear();
}

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    // A detached root has neither parent nor scene and so stays inactive; its flag is still kept
    // for when it is added somewhere.
    PropagateActive(_parent ? _parent->_activeInHierarchy : (_scene && _scene->isLoaded()));
}

// Stops wherever the state does not change. When a parent goes active, a child whose own flag is
// off computes false, equal to its stored state, and its whole subtree is left alone.
void SceneObject::PropagateActive(bool parentActive) {
    const bool now = parentActive && _activeSelf && !_tearingDown;
    if (now == _activeInHierarchy) return;
    _activeInHierarchy = now;
    if (now) {
        // Indices, not iterators: a moment may add components or children.
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component& c = *_components[i];
            if (c._destroying) continue;
            if (!c._created) {
                // Set before the call, so a nested activation pass started by OnCreate cannot
                // create the component twice.
                c._created = true;
                CallMoment(c, "OnCreate", [&] { c.OnCreate(); });
                if (!_activeInHierarchy) return;  // the moment deactivated us; that pass did the rest
            }
            // A component attached by an earlier moment of this pass is already live through
            // AttachComponent, and the loop must not enable it again.
            if (c._enabled && !c._live) {
                GoLive(c);
                if (!_activeInHierarchy) return;
            }
        }
        for (std::size_t i = 0; i < _children.size(); ++i) {
            _children[i]->PropagateActive(true);
            if (!_activeInHierarchy) return;
        }
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i)
            if (_components[i]->_live) GoDown(*_components[i], true);
        for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->PropagateActive(false);
    }
}

void SceneObject::GoLive(Component& c) {
    c._live = true;
    CallMoment(c, "OnEnable", [&] { c.OnEnable(); });
    // OnEnable may have taken the component down again; registering it then would leave the
    // runtime holding one that is not live.
    if (c._live) Runtime::Current().ComponentWentLive(c);
}

void SceneObject::GoDown(Component& c, bool objectInactive) {
    c._live = false;
    Runtime& runtime = Runtime::Current();
    runtime.ComponentWentDown(c);
    // Routines end with their object's activity, not with the component's enabled flag.
    if (objectInactive) c.StopAllRoutines();
    CallMoment(c, "OnDisable", [&] { c.OnDisable(); });
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, std::uint8_t moments) {
    Component& c = *component;
    c._owner = this;
    c._type = &c.componentType();
    assert((!c._type->isInstance || c._type->isInstance(c)) &&
           "a component class names another class in its ComponentOf<Self, Base>; Self must be itself");
    c._moments = moments;
    _components.push_back(std::move(component));
    if (_activeInHierarchy) {
        c._created = true;
        CallMoment(c, "OnCreate", [&] { c.OnCreate(); });
        // OnCreate may have deactivated the object or disabled the component, or switched the
        // object off and on, in which case the nested pass already made the component live.
        if (_activeInHierarchy && c._enabled && !c._live && !c._destroying) GoLive(c);
    }
    return c;
}

void SceneObject::SetScene(Scene* scene) {
    _scene = scene;
    for (auto& child : _children) child->SetScene(scene);
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    InsertChild(std::move(child), _children.size());
    // Taken before any moment runs: a moment may append more children, and back() would then name
    // another object.
    SceneObject& added = *_children.back();
    added._transform.Invalidate(true);
    // A subtree that was active and moves under an active parent sees no change and runs no
    // moment; under an inactive one it goes down here.
    added.PropagateActive(_activeInHierarchy);
    return added;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<SceneObject>(std::move(name)));
}

// Links only, without running moments. An index past the end appends: with 3 children, 9 becomes
// 3.
void SceneObject::InsertChild(std::unique_ptr<SceneObject> child, std::size_t index) {
    child->_parent = this;
    child->SetScene(_scene);
    _children.insert(_children.begin() + std::ptrdiff_t(std::min(index, _children.size())), std::move(child));
}

std::unique_ptr<SceneObject> SceneObject::DetachChild(SceneObject& child) {
    for (auto it = _children.begin(); it != _children.end(); ++it)
        if (it->get() == &child) {
            std::unique_ptr<SceneObject> owned = std::move(*it);
            _children.erase(it);
            owned->_parent = nullptr;
            return owned;
        }
    return nullptr;
}

// Walks one name per turn: "A/B" finds child A, leaves "B", then looks among A's children. The
// first child of a name wins, with no return to a later namesake. An empty path gives this object.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children)
            if (child->_name == name) {
                next = child.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
    std::string path = _name;
    for (const SceneObject* p = _parent; p; p = p->_parent) path.insert(0, p->_name + '/');
    return path;
}

void SceneObject::RunDestroyMoments() {
    for (std::size_t i = 0; i < _components.size(); ++i) {
        Component& c = *_components[i];
        c._destroying = true;
        // OnDestroy pairs with OnCreate: a component whose object was never active gets neither.
        if (c._created) CallMoment(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.StopAllRoutines();
    }
    for (std::size_t i = 0; i < _children.size(); ++i) _children[i]->RunDestroyMoments();
}

void Destroy(SceneObject& object) {
    if (object._destroyed) return;
    object._destroyed = true;
    Runtime::Current().QueueDestroy(&object, nullptr);
}

void Destroy(Component& component) {
    if (component._destroying) return;
    Runtime::Current().QueueDestroy(nullptr, &component);
}

void DestroyImmediate(SceneObject& object) {
    if (object._tearingDown) return;
    // From here PropagateActive computes false whatever its argument, so no moment below can bring
    // the object back to life.
    object._tearingDown = true;
    object._destroyed = true;
    // The whole subtree gets OnDisable before any of it gets OnDestroy, so OnDestroy runs with
    // every component already down.
    object.PropagateActive(false);
    object.RunDestroyMoments();
    // Takes ownership out of the parent or scene and frees the object on return; the caller's
    // reference is dead after that.
    std::unique_ptr<SceneObject> owned;
    if (SceneObject* parent = object.Parent()) owned = parent->DetachChild(object);
    else if (Scene* scene = object.scene())
        owned = scene->DetachRoot(object);
    // A detached root belongs to whoever built it; it is freed with its owner.
}

void DestroyImmediate(Component& component) {
    if (component._destroying) return;
    SceneObject& owner = component.sceneObject();
    if (component._live) owner.GoDown(component, true);
    component._destroying = true;
    if (component._created) CallMoment(component, "OnDestroy", [&] { component.OnDestroy(); });
    component.StopAllRoutines();
    // Searched for only now, since OnDestroy may have changed the list. The erase frees the
    // component.
    for (auto it = owner._components.begin(); it != owner._components.end(); ++it)
        if (it->get() == &component) {
            owner._components.erase(it);
            break;
        }
}

void KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    if (root->Parent()) {
        Log::Warning(LogTag::Core, "'{}': only a root object can be kept across loads; keeping its root",
                     object.Path());
        while (root->Parent()) root = root->Parent();
    }
    Scene* scene = root->scene();
    Scene& persistent = Runtime::Current().scenes().Persistent();
    if (!scene || scene == &persistent) return;
    // Ownership passes straight from one scene to the other, so the object is never freed on the
    // way.
    persistent.AddRoot(scene->DetachRoot(*root));
}

}  // namespace engine
