/*
 * Fills a ground with random copies of authored templates. GenerateEnvironmentElements first has
 * CheckFields prove the references usable, then walks a grid sized from the ground, rolling for
 * each cell and letting Pick turn the roll into a template or an empty cell. Copies are parented
 * to the container, which Clear empties; generating twice without it doubles the scenery.
 */
#include "game/scenery/EnvironmentGenerator.h"

#include "base_module/extensions/Extensions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Renderer.h"

namespace game {

bool EnvironmentGenerator::CheckFields() const {
    const std::string who = sceneObject().Path();
    if (!ground) {
        engine::Log::Error(engine::LogTag::Scenery, "EnvironmentGenerator '{}': field 'ground' is not set", who);
        return false;
    }
    if (!elementsContainer) {
        engine::Log::Error(engine::LogTag::Scenery, "EnvironmentGenerator '{}': field 'elementsContainer' is not set",
                           who);
        return false;
    }
    if (!ground->GetComponentInChildren<engine::Renderer>()) {
        engine::Log::Error(engine::LogTag::Scenery,
                           "EnvironmentGenerator '{}': ground '{}' draws nothing, so it has no size", who,
                           ground->Path());
        return false;
    }
    // An unset template stops the whole run before anything is placed, even if its range could
    // never be rolled.
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (!elements[i].go) {
            engine::Log::Error(engine::LogTag::Scenery, "EnvironmentGenerator '{}': field 'elements/{}/go' is not set",
                               who, i);
            return false;
        }
    return true;
}

// With ranges 0..29 and 20..49, a roll of 25 gives the first element, while 70 gives null and
// leaves the cell empty.
const EnvironmentGenerator::EnvironmentElement* EnvironmentGenerator::Pick(int roll) const {
    for (const EnvironmentElement& e : elements)
        if (e.min <= roll && roll <= e.max) return &e;
    return nullptr;
}

bool EnvironmentGenerator::GenerateEnvironmentElements() {
    if (!CheckFields()) return false;
    const glm::vec3 size = base_module::Extensions::GetSize(*ground);
    // The cast drops the partial step: a 10 by 10 ground at density 3 gets 3 columns, at x -2, 1
    // and 4, and 3 rows, at z -5, -2 and 1.
    const int columns = static_cast<int>(size.x / density);
    // A ground narrower than one step counts as success with nothing placed.
    if (columns < 1) return true;
    const int rows = static_cast<int>(size.z / density);
    // x steps before a column is filled, z after each cell: the first column stands one
    // step in from the low x edge, the first row on the low z edge.
    glm::vec3 cursor{-size.x / 2.0f, 0.0f, -size.z / 2.0f};
    for (int column = 0; column < columns; ++column) {
        cursor.z = -size.z / 2.0f;
        cursor.x += density;
        for (int row = 0; row < rows; ++row) {
            const int roll = engine::Random::Range(0, 100);
            if (const EnvironmentElement* element = Pick(roll)) {
                const int yaw = engine::Random::Range(0, 360);
                // The shift is not clamped to the ground: with offset 2, a copy from the row at z
                // -5 may land at -7.
                const float dx = engine::Random::Range(-offset, offset);
                const float dz = engine::Random::Range(-offset, offset);
                if (engine::SceneObject* copy = engine::Instantiate(*element->go, elementsContainer->sceneObject())) {
                    copy->transform().SetPosition(cursor + glm::vec3{dx, 0.0f, dz});
                    copy->transform().SetEulerAngles({0.0f, static_cast<float>(yaw), 0.0f});
                }
            }
            cursor.z += density;
        }
    }
    return true;
}

void EnvironmentGenerator::Clear() {
    if (!elementsContainer) {
        engine::Log::Error(engine::LogTag::Scenery, "EnvironmentGenerator '{}': field 'elementsContainer' is not set",
                           sceneObject().Path());
        return;
    }
    base_module::Extensions::ClearImmediate(*elementsContainer);
}

}  // namespace game
