#pragma once
// ComponentList: the components that take one per-frame moment, in the order they
// went live. Each component keeps its place in the list in one of its slot fields, so
// leaving is O(1): it marks the place, and Compact closes up after the pass. Components
// may go live, go down or be destroyed while the list is walked by index; those that go
// live during a walk are reached by the same walk.
#include "engine/core/Component.h"
#include "engine/core/DeferredList.h"

namespace engine {

class ComponentList {
public:
    explicit ComponentList(int Component::*slot) : _items(256), _slot(slot) {}

    void Add(Component& c) {
        if (c.*_slot >= 0) return;
        c.*_slot = int(_items.Add(&c));
    }
    void Remove(Component& c) {
        const int i = c.*_slot;
        if (i < 0) return;
        _items.RemoveAt(std::size_t(i));
        c.*_slot = -1;
    }
    std::size_t Size() const { return _items.Size(); }
    /// Null where a component left.
    Component* At(std::size_t i) const { return _items.At(i); }
    void Compact() {
        _items.Compact([this](Component& c, std::size_t index) { c.*_slot = int(index); });
    }

private:
    DeferredList<Component*> _items;
    int Component::*_slot;
};

}  // namespace engine
