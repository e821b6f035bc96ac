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
// A listener that throws is logged with its object's path (or the raise's `where`) and
// the others still run: a listener's fault is not the raiser's.
#include "engine/core/CallMoment.h"
#include "engine/core/DeferredList.h"
#include "engine/core/Object.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    Event() = default;
    /// `what` names the listeners in a fault's log line ("scene loaded listener").
    explicit Event(const char* what) : _what(what) {}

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
        if constexpr (std::is_base_of_v<Component, T> || std::is_base_of_v<SceneObject, T>)
            l.path = [](const void* o) { return PathOf(*static_cast<const T*>(o)); };
        l.fn = [object, member](Args... args) { (object->*member)(args...); };
        return l.token;
    }

    void Unsubscribe(EventToken token) {
        _listeners.RemoveIf([token](const Listener& l) { return l.token == token; });
    }

    template <class T, class M>
    void Unsubscribe(T* object, M T::*member) {
        const auto key = MemberKey(member);
        _listeners.RemoveIf([object, &key](const Listener& l) { return l.object == object && l.member == key; });
    }

    void Raise(Args... args) { RaiseAt({}, args...); }

    /// As Raise; `where` (the scene a notification is about) names a throwing listener
    /// that is a plain function rather than an engine object's member.
    void RaiseAt(std::string_view where, Args... args) {
        if (_listeners.Size() == 0) return;
        // Listeners sit behind pointers and are only freed between raises, so the one
        // called stays valid even if it subscribes or unsubscribes.
        _listeners.ForEach([&](Listener& l) {
            if (l.life && !l.life->alive) {
                _listeners.Remove(&l);
                return;
            }
            const auto path = [&] { return l.path ? l.path(l.object) : std::string(where); };
            CallContained(LogTag::Core, path, _what, [&] { l.fn(args...); });
        });
    }

    std::size_t ListenerCount() const { return _listeners.Count(); }
    bool HasListeners() const { return ListenerCount() > 0; }
    void Clear() { _listeners.Clear(); }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Listener {
        EventToken token = 0;
        const void* object = nullptr;
        Key member{};
        std::shared_ptr<detail::Life> life;
        std::string (*path)(const void* object) = nullptr;  ///< set for engine objects
        std::function<void(Args...)> fn;
    };

    template <class M>
    static Key MemberKey(M member) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large to compare");
        Key key{};
        std::memcpy(key.data(), &member, sizeof(M));
        return key;
    }

    Listener& Add() {
        auto listener = std::make_unique<Listener>();
        listener->token = ++_nextToken;
        return *_listeners.At(_listeners.Add(std::move(listener)));
    }

    DeferredList<std::unique_ptr<Listener>> _listeners;
    EventToken _nextToken = 0;
    const char* _what = "event listener";
};

}  // namespace engine
