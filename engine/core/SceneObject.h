#pragma once
// SceneObject: a named, tagged node of a scene with a Transform and components.
//
//   SceneObject& sheep = scene.CreateObject("Sheep");
//   sheep.SetTag("Player");
//   auto& body = sheep.AddComponent<Body>();
//   if (auto* horns = sheep.GetComponentInChildren<Collider>()) ...
//
// The object owns its children and components. An object is active in the hierarchy
// when it and all its ancestors are active and it belongs to a loaded scene.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    explicit SceneObject(std::string name = "Object");
    /// Frees the subtree without calling any moment; use Destroy for that.
    ~SceneObject() override;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    /// True once Destroy was called on it or an ancestor.
    bool IsDestroyed() const { return _destroyed; }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    Scene* scene() const { return _scene; }

    SceneObject* Parent() const { return _parent; }
    std::size_t ChildCount() const { return _children.size(); }
    SceneObject& Child(std::size_t index) const { return *_children[index]; }
    /// Descendant by relative path "Child/Grandchild"; null when absent.
    SceneObject* Find(std::string_view path) const;
    /// Path from the scene root, "Root/Child".
    std::string Path() const;

    /// Adds a child built elsewhere (detached); it becomes active per its flags.
    SceneObject& AddChild(std::unique_ptr<SceneObject> child);
    SceneObject& CreateChild(std::string name);

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        AttachComponent(std::move(component), Component::MomentsOf<T>());
        return ref;
    }
    Component& AttachComponent(std::unique_ptr<Component> component, std::uint8_t moments);

    std::size_t ComponentCount() const { return _components.size(); }
    Component& ComponentAt(std::size_t index) const { return *_components[index]; }

    /// The first component that is a T (subclasses count; see ComponentCast).
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (c && !c->_destroying)
                if (T* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : _components)
            if (c && !c->_destroying)
                if (T* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    /// Self first, then ancestors.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->_parent)
            if (includeInactive || o->_activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    /// Self first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& child : _children)
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !_activeInHierarchy) return;
        GetComponents<T>(out);
        for (const auto& child : _children) child->GetComponentsInChildren<T>(out, includeInactive);
    }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class Component;
    friend void Destroy(SceneObject&);
    friend void DestroyImmediate(SceneObject&);
    friend void DestroyImmediate(Component&);

    void PropagateActive(bool parentActive);
    void GoLive(Component& c);
    void GoDown(Component& c, bool objectInactive);
    void RunDestroyMoments();
    void SetScene(Scene* scene);
    std::unique_ptr<SceneObject> DetachChild(SceneObject& child);
    void InsertChild(std::unique_ptr<SceneObject> child, std::size_t index);

    std::string _name;
    std::string _tag = "Untagged";
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyed = false;
    bool _tearingDown = false;
    Transform _transform{*this};
    Scene* _scene = nullptr;
    SceneObject* _parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> _children;
    std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
    return _owner->GetComponent<T>();
}

/// Destroys the object (with its subtree) at the end of the frame.
void Destroy(SceneObject& object);
/// Destroys the component at the end of the frame.
void Destroy(Component& component);
/// Destroys at once: OnDisable and OnDestroy run before this returns.
void DestroyImmediate(SceneObject& object);
void DestroyImmediate(Component& component);
/// Moves a root object into the persistent scene, which survives every load.
void KeepAcrossLoads(SceneObject& object);

}  // namespace engine
