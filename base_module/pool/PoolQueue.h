#pragma once
// PoolQueue<T>: a first-in-first-out queue over a ring buffer. Unlike std::deque it
// allocates only when it outgrows its capacity, so a pool that spawns and returns the
// same copies over and over allocates nothing once warm.
//
//   PoolQueue<Ref<SceneObject>> waiting;
//   waiting.PushBack(copy);
//   Ref<SceneObject> next = waiting.PopFront();   // only when !Empty()
#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

namespace base_module {

template <class T>
class PoolQueue {
public:
    bool Empty() const { return _count == 0; }
    std::size_t Size() const { return _count; }

    void PushBack(T value) {
        if (_count == _slots.size()) Grow();
        _slots[(_head + _count) % _slots.size()] = std::move(value);
        ++_count;
    }

    T PopFront() {
        assert(_count > 0 && "PopFront on an empty PoolQueue");
        T value = std::move(_slots[_head]);
        _slots[_head] = T();
        _head = (_head + 1) % _slots.size();
        --_count;
        return value;
    }

private:
    void Grow() {
        std::vector<T> bigger(_slots.empty() ? 4 : _slots.size() * 2);
        for (std::size_t i = 0; i < _count; ++i) bigger[i] = std::move(_slots[(_head + i) % _slots.size()]);
        _slots = std::move(bigger);
        _head = 0;
    }

    std::vector<T> _slots;
    std::size_t _head = 0;
    std::size_t _count = 0;
};

}  // namespace base_module
