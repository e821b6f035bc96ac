/*
 * Binds the names used in authored data to the navigation enums and to public fields of the two
 * components through member pointers.
 */
#include "engine/navigation/RegisterNavigationTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshSource.h"

namespace engine {

void RegisterNavigationTypes() {
    auto& r = TypeRegistry::Global();
    // The strings are what data refers to, so renaming one breaks files that use it, while
    // renaming the C++ member alone does not.
    r.Enum<NavArea>("NavArea", {{"Walkable", NavArea::Walkable}, {"Obstacle", NavArea::Obstacle}});
    // A new avoidance level needs an entry here before data can name it.
    r.Enum<NavAvoidance>("NavAvoidance", {{"None", NavAvoidance::None},
                                          {"Low", NavAvoidance::Low},
                                          {"Medium", NavAvoidance::Medium},
                                          {"Good", NavAvoidance::Good},
                                          {"High", NavAvoidance::High}});
    // Only authored values are listed; the _world pointer is runtime state that OnEnable sets.
    r.Component<NavMeshSource>("NavMeshSource")
        .Field("area", &NavMeshSource::area)
        .Field("center", &NavMeshSource::center)
        .Field("size", &NavMeshSource::size);
    // A field added to NavAgent stays out of reach of scene files until it has a line here.
    r.Component<NavAgent>("NavAgent")
        .Field("speed", &NavAgent::speed)
        .Field("acceleration", &NavAgent::acceleration)
        .Field("angularSpeed", &NavAgent::angularSpeed)
        .Field("stoppingDistance", &NavAgent::stoppingDistance)
        .Field("radius", &NavAgent::radius)
        .Field("height", &NavAgent::height)
        .Field("baseOffset", &NavAgent::baseOffset)
        .Field("isStopped", &NavAgent::isStopped)
        .Field("updateRotation", &NavAgent::updateRotation)
        .Field("avoidance", &NavAgent::avoidance)
        .Field("collisionQueryRange", &NavAgent::collisionQueryRange)
        .Field("anticipateTurns", &NavAgent::anticipateTurns)
        .Field("separation", &NavAgent::separation)
        .Field("optimizeTopology", &NavAgent::optimizeTopology)
        .Field("optimizeVisibility", &NavAgent::optimizeVisibility);
}

}  // namespace engine
