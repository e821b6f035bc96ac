#pragma once
// FixedSizedQueue<T>: a queue that keeps only its `Limit` most recent items. Writing
// Limit trims nothing; the next Enqueue does. Dequeue on an empty queue throws
// std::logic_error ("queue empty"), as a plain queue does.
//
//   FixedSizedQueue<float> recent(3);
//   for (float f : samples) recent.Enqueue(f);   // keeps the last three
#include <algorithm>
#include <deque>
#include <stdexcept>

namespace base_module {

template <class T>
class FixedSizedQueue {
public:
    FixedSizedQueue() = default;
    explicit FixedSizedQueue(int limit) : _limit(limit) {}

    int Limit() const { return _limit; }
    void SetLimit(int limit) { _limit = limit; }
    int Count() const { return int(_queue.size()); }

    void Enqueue(const T& obj) {
        _queue.push_back(obj);
        // A negative limit empties the queue and then reports the underflow.
        while (int(_queue.size()) > _limit) Dequeue();
    }
    T Dequeue() {
        if (_queue.empty()) throw std::logic_error("FixedSizedQueue::Dequeue: queue empty");
        T front = _queue.front();
        _queue.pop_front();
        return front;
    }
    bool Contains(const T& obj) const { return std::find(_queue.begin(), _queue.end(), obj) != _queue.end(); }
    void Clear() { _queue.clear(); }

private:
    int _limit = 0;
    std::deque<T> _queue;
};

}  // namespace base_module
