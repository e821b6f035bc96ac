#pragma once
// EnvironmentGenerator: scatters decorations (copies of authored templates) over a
// ground on a regular grid laid around the world origin: one roll of 0..99 per cell
// picks the first element whose [min, max] holds it, turned a random yaw and shifted
// up to `offset` on x and z. Run it as an authoring step (EnvironmentAuthoring
// writes the result into the level's file); at play time it does nothing.
//
//   generator.Clear();                       // container emptied at once
//   generator.GenerateEnvironmentElements(); // adds to what the container holds
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace game {

class EnvironmentGenerator : public engine::ComponentOf<EnvironmentGenerator> {
public:
    struct EnvironmentElement {
        std::shared_ptr<const engine::Template> go;  ///< what is copied into a cell
        std::int32_t min = 0;                        ///< lowest roll (0..99) that selects it
        std::int32_t max = 0;                        ///< highest roll that selects it, inclusive
    };

    float density = 3.0f;                              ///< grid step on x and z, world metres
    float offset = 2.0f;                               ///< largest random shift from a grid point on x and on z, metres
    std::vector<EnvironmentElement> elements;          ///< authored; earlier elements win overlapping rolls
    engine::Ref<engine::SceneObject> ground;           ///< authored; its render bounds set the area
    engine::Ref<engine::Transform> elementsContainer;  ///< authored; parent of every copy

    /// Places elements over the ground, adding to the container's children. False, with
    /// an error logged and nothing placed, when a field is missing or the ground draws
    /// nothing.
    bool GenerateEnvironmentElements();
    /// Destroys every child of the container at once, placed by us or not.
    void Clear();

private:
    bool CheckFields() const;
    const EnvironmentElement* Pick(int roll) const;
};

}  // namespace game
