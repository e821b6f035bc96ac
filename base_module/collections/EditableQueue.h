#pragma once
// EditableQueue<T>: a first-in first-out queue that can also be read by position,
// searched and edited. Index 0 is the front (the oldest item).
//
//   EditableQueue<int> q;
//   q.Enqueue(1);
//   int front = q.Pop();       // reads the front without removing it
//   int taken = q.Dequeue();   // removes it; the empty value when the queue is empty
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace base_module {

template <class T>
class EditableQueue {
public:
    int Count() const { return int(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    void Enqueue(const T& item) { _items.push_back(item); }
    void Enqueue(const std::vector<T>& items) { _items.insert(_items.end(), items.begin(), items.end()); }
    T Dequeue() {
        if (_items.empty()) return T{};
        T front = _items.front();
        _items.erase(_items.begin());
        return front;
    }
    /// The front item without removing it (unlike a stack's Pop).
    T Pop() const { return Get(0); }
    T Get(int indx) const {
        if (indx >= Count()) return T{};
        if (indx < 0) throw std::out_of_range("EditableQueue::Get: negative index");
        return _items[std::size_t(indx)];
    }
    void RemoveAt(int itemAtPosition) {
        if (itemAtPosition < 0 || itemAtPosition >= Count())
            throw std::out_of_range("EditableQueue::Remove: position out of range");
        _items.erase(_items.begin() + itemAtPosition);
    }
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }
    void Clear() { _items.clear(); }

private:
    std::vector<T> _items;
};

}  // namespace base_module
