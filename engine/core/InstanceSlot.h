#pragma once
// InstanceSlot<T>: one "the instance" per runtime, for the game's static accessors
// (WindowsManager::Instance() and the like), so nothing leaks from one runtime (or
// test) into the next.
//
//   static WindowsManager* Instance() { return InstanceSlot<WindowsManager>::Get(); }
//   InstanceSlot<WindowsManager>::Set(this);
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace engine {

template <class T>
class InstanceSlot {
public:
    explicit InstanceSlot(Runtime&) {}
    /// The current runtime's instance; null when none was set or it was destroyed.
    static T* Get() { return Runtime::Current().Service<InstanceSlot<T>>()._value.Get(); }
    static void Set(T* value) { Runtime::Current().Service<InstanceSlot<T>>()._value = value; }

private:
    Ref<T> _value;
};

}  // namespace engine
