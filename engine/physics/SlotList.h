#pragma once
// SwapRemove: O(1) removal from an unordered list of pointers whose items remember their
// index (implementation files only). `slotOf(item)` gives the item's index field.
//
//   SwapRemove(_bodies, body, [](Body& b) -> int& { return b._slot; });
#include <vector>

namespace engine {

template <class T, class SlotOf>
void SwapRemove(std::vector<T*>& list, T& item, SlotOf slotOf) {
    int& slot = slotOf(item);
    if (slot < 0) return;
    const int index = slot;
    slot = -1;
    list[index] = list.back();
    list.pop_back();
    if (index < static_cast<int>(list.size())) slotOf(*list[index]) = index;
}

}  // namespace engine
