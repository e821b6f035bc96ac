/*
 * Looks an operation up by exact name in the order of registration; Receive runs the first match
 * and stops, so a later duplicate is not reached.
 */
#include "engine/animation/AnimationEventRelay.h"

namespace engine {

bool AnimationEventRelay::Receive(std::string_view operation) {
    for (std::size_t i = 0; i < _operations.size(); ++i)
        if (_operations[i].name == operation) {
            _operations[i].call();
            return true;
        }
    return false;
}

bool AnimationEventRelay::Offers(std::string_view operation) const {
    for (const auto& entry : _operations)
        if (entry.name == operation) return true;
    return false;
}

}  // namespace engine
