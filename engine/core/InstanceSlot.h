#pragma once
// InstanceSlot<T, Rule>: "the instance" of T, one per runtime, for the game's static
// accessors (WindowsManager::Current() and the like), so nothing leaks from one runtime
// (or test) into the next. The rule says which one it is:
//
//   FirstWins       the first one claimed, while it lives; later claims are refused
//                   (their owner usually destroys itself): the pool, the windows and the
//                   localization managers
//   LatestWins      every claim replaces the one before: the resource manager
//   MadeOnFirstUse  the slot makes it on the first request and keeps it for the
//                   runtime's life, never released or replaced: the user data
//
//   using Slot = InstanceSlot<WindowsManager, InstanceRule::FirstWins>;
//   WindowsManager* WindowsManager::Current() { return Slot::Current(); }
//   if (!Slot::Claim(*this)) Destroy(sceneObject());               // in OnCreate
//   UserData* data = InstanceSlot<UserData, InstanceRule::MadeOnFirstUse>::Current();
#include "engine/core/Object.h"
#include "engine/core/Service.h"

#include <cassert>
#include <type_traits>

namespace engine {

enum class InstanceRule { FirstWins, LatestWins, MadeOnFirstUse };

template <class T, InstanceRule Rule>
class InstanceSlot {
public:
    explicit InstanceSlot(Runtime&) {}

    /// The current runtime's instance; null without a runtime. A claimed one is null also
    /// before any claim or once the instance was destroyed; one made on first use is made
    /// (default-constructed) on the first request.
    static T* Current() {
        if constexpr (Rule == InstanceRule::MadeOnFirstUse) {
            InstanceSlot* slot = CurrentService<InstanceSlot>();
            return slot ? &slot->_instance : nullptr;
        } else {
            InstanceSlot* slot = FindCurrentService<InstanceSlot>();
            return slot ? slot->_instance.Get() : nullptr;
        }
    }
    /// Offers `instance` as the current runtime's; false when the rule keeps another.
    static bool Claim(T& instance) requires(Rule != InstanceRule::MadeOnFirstUse) {
        InstanceSlot* slot = CurrentService<InstanceSlot>();
        assert(slot && "a claim needs a runtime");
        Ref<T>& held = slot->_instance;
        if constexpr (Rule == InstanceRule::FirstWins)
            if (T* first = held.Get(); first && first != &instance) return false;
        held = &instance;
        return true;
    }

private:
    std::conditional_t<Rule == InstanceRule::MadeOnFirstUse, T, Ref<T>> _instance{};
};

}  // namespace engine
