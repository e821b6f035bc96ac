#pragma once
// LiveList<T>: the components a service updates every frame. Items join on enable and
// leave on disable; leaving during a pass only blanks the slot, and the list closes up
// after the pass, so callbacks may disable, destroy or create items safely. Items added
// during a pass run from the next pass on.
//
//   _particles.Add(this);                        // OnEnable
//   _particles.Remove(this);                     // OnDisable
//   _particles.ForEach([dt](ParticleSystem& p) { p.Simulate(dt); });
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class LiveList {
public:
    explicit LiveList(std::size_t reserve = 128) { _items.reserve(reserve); }

    void Add(T* item) { _items.push_back(item); }
    void Remove(T* item) {
        for (auto& slot : _items)
            if (slot == item) {
                slot = nullptr;
                _holes = true;
            }
        Compact();
    }

    template <class F>
    void ForEach(F&& visit) {
        ++_passes;
        const std::size_t count = _items.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* item = _items[i]) visit(*item);
        --_passes;
        Compact();
    }

    std::size_t Count() const {
        return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](T* t) { return t != nullptr; }));
    }

private:
    void Compact() {
        if (_passes > 0 || !_holes) return;
        _items.erase(std::remove(_items.begin(), _items.end(), nullptr), _items.end());
        _holes = false;
    }

    std::vector<T*> _items;
    int _passes = 0;
    bool _holes = false;
};

}  // namespace engine
