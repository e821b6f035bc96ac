#pragma once
// FieldFault: why a type's whole-value check refuses an authored value, for the loader
// to fail the file at that field.
//
//   registry.Component<BoxCollider>("BoxCollider").Validate([](const BoxCollider& c) -> FieldCheck {
//       if (c.size.x < 0) return Failure(FieldFault{"size", "must be at least 0"});
//       return {};
//   });
#include "engine/core/Result.h"

#include <initializer_list>
#include <string>

namespace engine {

struct FieldFault {
    std::string field;    ///< the field's name, as authored
    std::string message;  ///< what is wrong with its value
};

using FieldCheck = Result<void, FieldFault>;

/// The first failing check, in the order given (field order, so the first bad field is named).
inline FieldCheck FirstFault(std::initializer_list<FieldCheck> checks) {
    for (const FieldCheck& check : checks)
        if (!check) return check;
    return {};
}

}  // namespace engine
