#pragma once
// DeferredList<P>: a list that callbacks may change while it is walked, in the order
// items were added. P is a pointer (T*) or an owner (std::unique_ptr<T>). Removing only
// marks the item's place; the list closes up, keeping the order, when the last walk
// ends, on Remove when no walk is open, or on Compact. A removed item is never visited
// again, and an owned one lives on until the list closes up, so a callback may remove
// the very item being called.
//
//   DeferredList<Animator*> animators;
//   animators.Add(&animator);                            // OnEnable
//   animators.Remove(&animator);                         // OnDisable
//   animators.ForEach([dt](Animator& a) { a.Advance(dt); });
//
// ForEach visits the items present when it began: items added during it are visited
// from the next walk on. A walk by index (Size, At) sees additions at once; it keeps
// the places steady by not calling Compact until it is done (the runtime's moment lists:
// RemoveAt is O(1), and Compact reports each item's new place).
#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <class P>
class DeferredList {
public:
    /// What At and ForEach hand out: T for T* and for std::unique_ptr<T>.
    using Item = std::remove_reference_t<decltype(*std::declval<P&>())>;

    explicit DeferredList(std::size_t reserve = 0) { _entries.reserve(reserve); }

    /// Appends `item` (not null); returns its place, steady until the list closes up.
    std::size_t Add(P item) {
        assert(item && "DeferredList holds no nulls");
        _entries.push_back({std::move(item), true});
        return _entries.size() - 1;
    }
    /// Marks the item at `index` removed; the place stays until Compact.
    void RemoveAt(std::size_t index) {
        Entry& e = _entries[index];
        if (!e.live) return;
        e.live = false;
        ++_holes;
    }
    /// Marks removed every item that is `item`, then closes up unless a walk is open.
    void Remove(const Item* item) {
        RemoveIf([item](const Item& i) { return &i == item; });
    }
    /// Marks removed every item `match(const Item&)` accepts, then closes up unless a walk is open.
    template <class Match>
    void RemoveIf(Match&& match) {
        for (std::size_t i = 0; i < _entries.size(); ++i)
            if (_entries[i].live && match(*_entries[i].item)) RemoveAt(i);
        Compact();
    }
    void Clear() {
        for (std::size_t i = 0; i < _entries.size(); ++i) RemoveAt(i);
        Compact();
    }

    /// Places, removed ones included (the bound of a walk by index).
    std::size_t Size() const { return _entries.size(); }
    /// The item at `index`; null when it was removed.
    Item* At(std::size_t index) const {
        const Entry& e = _entries[index];
        return e.live ? &*e.item : nullptr;
    }
    /// Items not removed.
    std::size_t Count() const { return _entries.size() - _holes; }

    /// Visits, in order, the items present when the walk began that are still there.
    template <class Visit>
    void ForEach(Visit&& visit) {
        Walk walk(*this);
        const std::size_t count = _entries.size();
        for (std::size_t i = 0; i < count; ++i)
            if (Item* item = At(i)) visit(*item);
    }

    /// Closes up the removed places, keeping the order, unless a walk is open;
    /// `moved(item, index)` hears the new place of every item kept.
    template <class Moved>
    void Compact(Moved&& moved) {
        if (_walks > 0 || _holes == 0) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (!_entries[i].live) continue;
            if (out != i) _entries[out] = std::move(_entries[i]);
            moved(*_entries[out].item, out);
            ++out;
        }
        _entries.resize(out);
        _holes = 0;
    }
    void Compact() {
        Compact([](Item&, std::size_t) {});
    }

private:
    // An open walk: the list does not close up under it (even if a visit throws).
    class Walk {
    public:
        explicit Walk(DeferredList& list) : _list(list) { ++_list._walks; }
        ~Walk() {
            --_list._walks;
            _list.Compact();
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;

    private:
        DeferredList& _list;
    };

    struct Entry {
        P item;
        bool live;
    };

    std::vector<Entry> _entries;
    std::size_t _holes = 0;
    int _walks = 0;
};

}  // namespace engine
