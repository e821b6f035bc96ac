#pragma once
// AnimationEventRelay: the receiving end of animation events. Derive from it on the
// animated object and offer argument-free operations by name; the Animator on the same
// object calls them when a state's event time is reached.
//
//   EnemyAttackHandler() { Operation("Attack", &EnemyAttackHandler::Attack); }
#include "engine/core/Component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationEventRelay : public ComponentOf<AnimationEventRelay> {
public:
    /// Calls the operation named `operation`; false when this relay has none.
    bool Receive(std::string_view operation);
    bool Offers(std::string_view operation) const;

protected:
    template <class T>
    void Operation(std::string name, void (T::*method)()) {
        T* self = static_cast<T*>(this);
        _operations.push_back({std::move(name), [self, method] { (self->*method)(); }});
    }

private:
    struct Entry {
        std::string name;
        std::function<void()> call;
    };
    std::vector<Entry> _operations;
};

}  // namespace engine
