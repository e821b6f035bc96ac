#pragma once
// Object: base of everything that lives in a scene (objects, components, transforms).
// Ref<T>: a non-owning pointer that reads as null once its target is destroyed.
//
//   Ref<Body> target = someBody;      // keep it across frames
//   if (Body* b = target.Get()) ...   // null after the body's object was destroyed
#include <cassert>
#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object() : _life(std::make_shared<detail::Life>()) {}
    virtual ~Object() { _life->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<detail::Life>& LifeToken() const { return _life; }

private:
    std::shared_ptr<detail::Life> _life;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : _ptr(target), _life(target ? target->LifeToken() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "Ref dereferenced after its target was destroyed");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }

private:
    T* _ptr = nullptr;
    std::shared_ptr<detail::Life> _life;
};

}  // namespace engine
