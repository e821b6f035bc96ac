#pragma once
// EditableStack<T>: a stack that can also be read by position, searched and edited in
// the middle. Index 0 is the bottom (first pushed); the last index is the top. It holds
// its items without owning what they point to: removing a window does not destroy it.
//
//   EditableStack<Window*> windows;
//   windows.Push(lobby);
//   if (windows.Contains(popup)) windows.Remove(popup);
//   Window* top = windows.Peek();        // empty value (nullptr) when empty
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace base_module {

template <class T>
class EditableStack {
public:
    int Count() const { return int(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    /// The backing list itself, bottom first.
    const std::vector<T>& Items() const { return _items; }

    void Push(const T& item) { _items.push_back(item); }
    /// The top item, removed; the empty value when there is none.
    T Pop() {
        if (_items.empty()) return T{};
        T top = _items.back();
        _items.pop_back();
        return top;
    }
    T Peek() const { return _items.empty() ? T{} : _items.back(); }
    /// The item at `index` from the bottom; the empty value at Count or above.
    T Get(int index) const {
        if (index >= Count()) return T{};
        if (index < 0) throw std::out_of_range("EditableStack::Get: negative index");
        return _items[std::size_t(index)];
    }
    /// Removes the item at a position from the bottom; those above move down.
    void RemoveAt(int itemAtPosition) {
        if (itemAtPosition < 0 || itemAtPosition >= Count())
            throw std::out_of_range("EditableStack::Remove: position out of range");
        _items.erase(_items.begin() + itemAtPosition);
    }
    /// Removes the first occurrence from the bottom; nothing when absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end()) _items.erase(it);
    }
    bool Contains(const T& item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }

private:
    std::vector<T> _items;
};

}  // namespace base_module
