/*
 * Maps each pooled kind to its name; an integer cast to a value outside the enumeration falls
 * through to the final return.
 */
#include "game/data/ObjectsType.h"

namespace game {

const char* ObjectsTypeName(ObjectsType type) {
    switch (type) {
        case ObjectsType::Wolf: return "Wolf";
        case ObjectsType::Fox: return "Fox";
        case ObjectsType::Headgehog: return "Headgehog";
        case ObjectsType::HeadgehogNeedle: return "HeadgehogNeedle";
        case ObjectsType::Bear: return "Bear";
    }
    return "?";
}

}  // namespace game
