#pragma once
// ShuffleSequence: the lazy result of Extensions::Shuffle. Each begin() is a fresh
// enumeration: it copies the source as it is then and draws new numbers from the same
// generator, so two passes give two permutations drawn one after the other.
//
//   for (int x : Extensions::Shuffle(&values, &rng)) ...   // forward Fisher-Yates, one draw per element
//
// `Rng` offers `int Range(int min, int maxExclusive)`; the source must outlive the sequence.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace base_module {

template <class Source, class Rng>
class ShuffleSequence {
public:
    using value_type = std::decay_t<decltype(*std::begin(std::declval<const Source&>()))>;

    class iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = ShuffleSequence::value_type;
        using difference_type = std::ptrdiff_t;
        using pointer = const value_type*;
        using reference = const value_type&;

        iterator() = default;
        const value_type& operator*() const { return _work[_j]; }
        const value_type* operator->() const { return &_work[_j]; }
        iterator& operator++() {
            // Position i is never read again: park its element where the yielded one was.
            _work[_j] = std::move(_work[_i]);
            ++_i;
            Draw();
            return *this;
        }
        void operator++(int) { ++*this; }
        bool operator==(const iterator& other) const { return Done() == other.Done(); }

    private:
        friend class ShuffleSequence;
        iterator(const Source& source, Rng* rng) : _rng(rng), _end(false) {
            for (const auto& item : source) _work.push_back(item);
            Draw();
        }
        void Draw() {
            const int n = static_cast<int>(_work.size());
            if (_i < n) _j = static_cast<std::size_t>(_rng->Range(_i, n));
        }
        bool Done() const { return _end || _i >= static_cast<int>(_work.size()); }

        std::vector<value_type> _work;
        Rng* _rng = nullptr;
        int _i = 0;
        std::size_t _j = 0;
        bool _end = true;
    };

    ShuffleSequence(const Source* source, Rng* rng, std::shared_ptr<Rng> owned = nullptr)
        : _source(source), _rng(rng), _owned(std::move(owned)) {}

    iterator begin() const { return iterator(*_source, _rng); }
    iterator end() const { return iterator(); }

private:
    const Source* _source;
    Rng* _rng;
    std::shared_ptr<Rng> _owned;  ///< the tick-seeded generator of the one-argument Shuffle
};

}  // namespace base_module
