/*
 * Describes the physics components and their enums to the global TypeRegistry, and decodes
 * BodyConstraints from JSON. RegisterPhysicsTypes ties each file key to a member and, for Body and
 * the box, sphere and capsule colliders, adds a Validate step built on NotBelow. The names it
 * registers for BodyConstraints belong to the type that the codec's Read passes to
 * detail::ReadEnum, so registration has to come before a file that spells constraints by name is
 * read.
 */
#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>

namespace engine {

// Takes three forms in turn: an integer of flags, a list of names, or a single value handed to
// detail::ReadEnum. The result is assigned only once the whole input has been accepted, so a
// failed read leaves value as it was.
bool FieldCodec<BodyConstraints>::Read(const nlohmann::json& j, BodyConstraints& value, ReadContext& ctx) {
    const auto all = static_cast<long long>(BodyConstraints::FreezeAll);
    if (j.is_number_integer()) {
        const long long flags = j.get<long long>();
        // Refuses bits outside FreezeAll, so the cast below cannot produce a flag the enum does
        // not define. Zero passes and means no constraint.
        if (flags < 0 || (flags & ~all) != 0) return ctx.Fail(fmt::format("{} is not a set of BodyConstraints", flags));
        value = static_cast<BodyConstraints>(flags);
        return true;
    }
    if (!j.is_array()) {
        long long flags = 0;
        if (!detail::ReadEnum(j, flags, typeid(BodyConstraints), ctx)) return false;
        value = static_cast<BodyConstraints>(flags);
        return true;
    }
    // Starting from None makes an empty list valid: it freezes nothing.
    BodyConstraints combined = BodyConstraints::None;
    for (std::size_t i = 0; i < j.size(); ++i) {
        // Puts the element's index on the context for the length of one iteration, so a failure
        // inside it can be located within the list.
        ReadContext::Scope scope(ctx, i);
        long long flags = 0;
        // Inside a list only names are accepted: [1] fails here, although a bare integer has its
        // own branch above.
        if (!j[i].is_string()) return ctx.Fail(std::string("expected a flag name, got ") + detail::JsonTypeName(j[i]));
        if (!detail::ReadEnum(j[i], flags, typeid(BodyConstraints), ctx)) return false;
        // Flags are combined by OR, so order and repeated names make no difference:
        // ["FreezeRotationX", "FreezeRotationZ"] sets both bits whichever comes first.
        combined = combined | static_cast<BodyConstraints>(flags);
    }
    value = combined;
    return true;
}

namespace {

// Adds the two fields the 3D colliders share and hands the builder back, so each caller can go on
// chaining its own fields. The `template` keyword is required because the builder's type depends
// on T.
template <class T>
TypeBuilder<T> ColliderFields(TypeBuilder<T> builder) {
    builder.template Field<bool>("isTrigger", &T::isTrigger).template Field<glm::vec3>("center", &T::center);
    return builder;
}

}  // namespace

namespace {

// Authored sizes and masses are checked when the file is read, so a bad one fails the
// load naming the file and the field (values set in code are still checked at build).
FieldCheck NotBelow(float value, float bound, bool strictly, const char* name) {
    // An empty FieldCheck means no fault. The tests ask for what is valid rather than what is not,
    // so a NaN, which fails every comparison, is reported too.
    if (strictly ? value > bound : value >= bound) return {};
    return Failure(
        FieldFault{name, fmt::format("must be {} {}, got {}", strictly ? "above" : "at least", bound, value)});
}

}  // namespace

void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Global();
    r.Enum<ForceMode>("ForceMode", {{"Force", ForceMode::Force},
                                    {"Acceleration", ForceMode::Acceleration},
                                    {"Impulse", ForceMode::Impulse},
                                    {"VelocityChange", ForceMode::VelocityChange}});
    r.Enum<BodyConstraints>("BodyConstraints", {{"None", BodyConstraints::None},
                                                {"FreezePositionX", BodyConstraints::FreezePositionX},
                                                {"FreezePositionY", BodyConstraints::FreezePositionY},
                                                {"FreezePositionZ", BodyConstraints::FreezePositionZ},
                                                {"FreezeRotationX", BodyConstraints::FreezeRotationX},
                                                {"FreezeRotationY", BodyConstraints::FreezeRotationY},
                                                {"FreezeRotationZ", BodyConstraints::FreezeRotationZ},
                                                {"FreezePosition", BodyConstraints::FreezePosition},
                                                {"FreezeRotation", BodyConstraints::FreezeRotation},
                                                {"FreezeAll", BodyConstraints::FreezeAll}});
    r.Enum<CapsuleDirection>("CapsuleDirection",
                             {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});

    r.Component<Body>("Body")
        .Field("mass", &Body::mass)
        .Field("friction", &Body::friction)
        .Field("bounciness", &Body::bounciness)
        .Field("drag", &Body::drag)
        .Field("angularDrag", &Body::angularDrag)
        .Field("useGravity", &Body::useGravity)
        .Field("isKinematic", &Body::isKinematic)
        .Field("detectCollisions", &Body::detectCollisions)
        .Field("constraints", &Body::constraints)
        .Field("maxAngularVelocity", &Body::maxAngularVelocity)
        .Validate([](const Body& b) {
            // Mass is the one strict bound: 0 is refused for it but accepted for drag, angular
            // drag and friction. All four checks run before FirstFault is called with their
            // results.
            return FirstFault({NotBelow(b.mass, 0.0f, true, "mass"), NotBelow(b.drag, 0.0f, false, "drag"),
                               NotBelow(b.angularDrag, 0.0f, false, "angularDrag"),
                               NotBelow(b.friction, 0.0f, false, "friction")});
        });
    ColliderFields(r.Component<BoxCollider>("BoxCollider"))
        .Field("size", &BoxCollider::size)
        .Validate([](const BoxCollider& c) {
            // Testing the smallest side covers all three at once: a size of [1, -2, 1] is reported
            // as "size" with the value -2. A side of zero passes, giving a flat box.
            return NotBelow(glm::min(c.size.x, glm::min(c.size.y, c.size.z)), 0.0f, false, "size");
        });
    ColliderFields(r.Component<SphereCollider>("SphereCollider"))
        .Field("radius", &SphereCollider::radius)
        .Validate([](const SphereCollider& c) { return NotBelow(c.radius, 0.0f, false, "radius"); });
    ColliderFields(r.Component<CapsuleCollider>("CapsuleCollider"))
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction)
        .Validate([](const CapsuleCollider& c) {
            return FirstFault({NotBelow(c.radius, 0.0f, false, "radius"), NotBelow(c.height, 0.0f, false, "height")});
        });

    r.Component<Body2D>("Body2D")
        .Field("mass", &Body2D::mass)
        .Field("drag", &Body2D::drag)
        .Field("angularDrag", &Body2D::angularDrag)
        .Field("gravityScale", &Body2D::gravityScale)
        .Field("isKinematic", &Body2D::isKinematic)
        .Field("freezeRotation", &Body2D::freezeRotation);
    // In a file, paths nests three deep: a list of outlines, each a list of [x, y] corners.
    r.Component<PolygonCollider2D>("PolygonCollider2D")
        .Field("offset", &PolygonCollider2D::offset)
        .Field("paths", &PolygonCollider2D::paths);
}

}  // namespace engine
