#pragma once
// ComponentList: the components that take one per-frame moment, in the order they
// went live. Removal leaves a hole (filled by Compact after the pass), so components
// may go live, go down or be destroyed while the list is being walked.
#include "engine/core/Component.h"

#include <vector>

namespace engine {

class ComponentList {
public:
    explicit ComponentList(int Component::*slot) : _slot(slot) { _items.reserve(256); }

    void Add(Component& c) {
        if (c.*_slot >= 0) return;
        c.*_slot = int(_items.size());
        _items.push_back(&c);
    }
    void Remove(Component& c) {
        const int i = c.*_slot;
        if (i < 0) return;
        _items[std::size_t(i)] = nullptr;
        c.*_slot = -1;
        _holes = true;
    }
    std::size_t Size() const { return _items.size(); }
    Component* At(std::size_t i) const { return _items[i]; }
    void Compact() {
        if (!_holes) return;
        std::size_t out = 0;
        for (Component* c : _items)
            if (c) {
                c->*_slot = int(out);
                _items[out++] = c;
            }
        _items.resize(out);
        _holes = false;
    }

private:
    int Component::*_slot;
    std::vector<Component*> _items;
    bool _holes = false;
};

}  // namespace engine
