#pragma once
// Event<Args...>: a multicast callback.
//
//   Event<int> onLivesChanged;
//   auto token = onLivesChanged.Subscribe([](int lives) { ... });
//   onLivesChanged.Subscribe(this, &Hud::OnLives);   // unsubscribe with the same pair
//   onLivesChanged.Raise(3);                          // with no listener: nothing happens
//
// Listeners may subscribe or unsubscribe (themselves or others) while the event is
// raised: a raise calls the listeners present when it began and still subscribed.
// A member listener whose engine object has been destroyed is skipped and dropped.
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    EventToken Subscribe(std::function<void(Args...)> fn) {
        Listener& l = Add();
        l.fn = std::move(fn);
        return l.token;
    }

    template <class T, class M>
    EventToken Subscribe(T* object, M T::*member) {
        Listener& l = Add();
        l.object = object;
        l.member = MemberKey(member);
        if constexpr (std::is_base_of_v<Object, T>) l.life = object->LifeToken();
        l.fn = [object, member](Args... args) { (object->*member)(args...); };
        return l.token;
    }

    void Unsubscribe(EventToken token) {
        for (auto& l : _listeners)
            if (l->token == token) Remove(*l);
        CompactIfIdle();
    }

    template <class T, class M>
    void Unsubscribe(T* object, M T::*member) {
        const auto key = MemberKey(member);
        for (auto& l : _listeners)
            if (l->object == object && l->member == key) Remove(*l);
        CompactIfIdle();
    }

    void Raise(Args... args) {
        if (_listeners.empty()) return;
        ++_raising;
        const std::size_t count = _listeners.size();
        for (std::size_t i = 0; i < count; ++i) {
            // Listeners sit behind pointers and are only erased between raises, so
            // this one stays valid even if the call subscribes or unsubscribes.
            Listener& l = *_listeners[i];
            if (l.removed) continue;
            if (l.life && !l.life->alive) {
                Remove(l);
                continue;
            }
            l.fn(args...);
        }
        --_raising;
        CompactIfIdle();
    }

    std::size_t ListenerCount() const {
        std::size_t n = 0;
        for (const auto& l : _listeners) n += l->removed ? 0 : 1;
        return n;
    }
    bool HasListeners() const { return ListenerCount() > 0; }
    void Clear() {
        for (auto& l : _listeners) Remove(*l);
        CompactIfIdle();
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        EventToken token = 0;
        const void* object = nullptr;
        Key member{};
        std::shared_ptr<detail::Life> life;
        std::function<void(Args...)> fn;
        bool removed = false;
    };

    template <class M>
    static Key MemberKey(M member) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large to compare");
        Key key{};
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    Listener& Add() {
        Listener& l = *_listeners.emplace_back(std::make_unique<Listener>());
        l.token = ++_nextToken;
        return l;
    }

    void Remove(Listener& l) {
        if (l.removed) return;
        l.removed = true;
        ++_holes;
    }

    void CompactIfIdle() {
        if (_raising > 0 || _holes == 0) return;
        std::erase_if(_listeners, [](const auto& l) { return l->removed; });
        _holes = 0;
    }

    std::vector<std::unique_ptr<Listener>> _listeners;
    EventToken _nextToken = 0;
    int _raising = 0;
    int _holes = 0;
};

}  // namespace engine
