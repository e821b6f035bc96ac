/*
 * Describes the scenery classes to the global type registry, so that authored data can name them
 * and fill their fields. The generator also gets a check on its numbers, which its grid arithmetic
 * relies on.
 */
#include "game/scenery/RegisterSceneryTypes.h"

#include "engine/animation/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "game/scenery/DestroyableObstacles.h"
#include "game/scenery/DestroyablePart.h"
#include "game/scenery/EnvironmentGenerator.h"
#include "game/scenery/Haystack.h"
#include "game/scenery/SpikeWallLook.h"
#include "game/scenery/Tree.h"

namespace game {

void RegisterSceneryTypes() {
    auto& r = engine::TypeRegistry::Global();
    // The animator is bound through ShakingProp, where it is declared; it and the effect field are
    // protected, so both classes befriend this function.
    r.Component<Haystack>("Haystack")
        .Field("animator", &ShakingProp::animator)
        .Field("particles", &Haystack::particles);
    r.Component<Tree>("Tree").Field("animator", &ShakingProp::animator).Field("leaves", &Tree::leaves);
    // Obstacles and pieces expose no fields, since they look up their colliders, bodies and parts
    // on their own objects and children.
    r.Component<DestroyableObstacles>("DestroyableObstacles");
    r.Component<DestroyablePart>("DestroyablePart");
    r.Component<SpikeWallLook>("SpikeWallLook")
        .Field("spikeColor", &SpikeWallLook::spikeColor)
        .Field("spacing", &SpikeWallLook::spacing)
        .Field("length", &SpikeWallLook::length)
        .Field("width", &SpikeWallLook::width);
    using Element = EnvironmentGenerator::EnvironmentElement;
    // Described separately because the generator's elements field is a list of this struct.
    r.Struct<Element>("EnvironmentGenerator.EnvironmentElement")
        .Field("go", &Element::go)
        .Field("min", &Element::min)
        .Field("max", &Element::max);
    r.Component<EnvironmentGenerator>("EnvironmentGenerator")
        .Field("density", &EnvironmentGenerator::density)
        .Field("offset", &EnvironmentGenerator::offset)
        .Field("elements", &EnvironmentGenerator::elements)
        .Field("ground", &EnvironmentGenerator::ground)
        .Field("elementsContainer", &EnvironmentGenerator::elementsContainer)
        .Validate([](const EnvironmentGenerator& g) -> engine::FieldCheck {
            using engine::FieldFault;
            // Density divides the ground's size, so zero cannot be allowed. The negated comparison
            // also rejects NaN, which a plain density <= 0 test would let through.
            if (!(g.density > 0.0f))
                return engine::Failure(FieldFault{"density", "must be above 0 (metres between grid points)"});
            // Zero is allowed and puts copies exactly on the grid points.
            if (!(g.offset >= 0.0f)) return engine::Failure(FieldFault{"offset", "must not be negative"});
            return {};
        });
}

}  // namespace game
