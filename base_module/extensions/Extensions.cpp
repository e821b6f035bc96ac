/*
 * Carries out the helpers that need complete engine types or are not templates. The box helpers
 * build on one another, with GetSize collecting renderer bounds and handing them to Encapsulation.
 * The hierarchy helpers differ in when children leave the list, which decides how each may loop
 * over it. Nothing is stored between calls.
 */
#include "base_module/extensions/Extensions.h"

#include "engine/physics/Body2D.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <chrono>

namespace base_module {

int Extensions::PickIndex(int count) {
    const int index = engine::Random::Range(0, count);
    // For a count of 0 every index fails one of the two tests, so an empty source throws whatever
    // the draw returned.
    if (index < 0 || index >= count) throw std::out_of_range("Extensions::Random: the source has no elements");
    return index;
}

std::uint32_t Extensions::TickSeed() {
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the seed wraps after about 49.7 days of clock time. Two
    // calls within the same millisecond get the same seed and so the same order.
    return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

engine::Bounds Extensions::Encapsulation(const std::vector<engine::Bounds>& bounds) {
    if (bounds.empty()) throw std::invalid_argument("Extensions::Encapsulation: no boxes to enclose");
    // Starting from the first box rather than a default one keeps the origin out of the result
    // unless a box contains it.
    engine::Bounds result = bounds.front();
    for (std::size_t i = 1; i < bounds.size(); ++i) result.Encapsulate(bounds[i]);
    return result;
}

glm::vec3 Extensions::GetSize(const engine::SceneObject& gameObject) {
    std::vector<engine::Renderer*> renderers;
    gameObject.GetComponentsInChildren<engine::Renderer>(renderers);
    std::vector<engine::Bounds> bounds;
    bounds.reserve(renderers.size());
    for (const engine::Renderer* r : renderers) bounds.push_back(r->WorldBounds());
    if (bounds.empty())
        throw std::invalid_argument("Extensions::GetSize: '" + gameObject.Path() + "' has no active renderer");
    return Encapsulation(bounds).Size();
}

engine::Rect Extensions::ToRect(const engine::Bounds& bounds) {
    const glm::vec3 min = bounds.Min();
    const glm::vec3 size = bounds.Size();
    return {min.x, min.y, size.x, size.y};
}

void Extensions::Clear(engine::Transform& transform) {
    engine::SceneObject& owner = transform.sceneObject();
    // Looping over the live list by index works because the children stay in it until the end of
    // the frame; with immediate destruction the indexes would shift and children would be skipped.
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) engine::Destroy(owner.Child(i));
}

void Extensions::ClearImmediate(engine::Transform& transform) {
    engine::SceneObject& owner = transform.sceneObject();
    // Each destruction leaves the child list at once: walk a snapshot.
    std::vector<engine::SceneObject*> children;
    children.reserve(owner.ChildCount());
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) children.push_back(&owner.Child(i));
    for (engine::SceneObject* child : children) engine::DestroyImmediate(*child);
}

void Extensions::SetText(engine::Button& button, std::string_view textValue) {
    if (engine::Text* label = button.sceneObject().GetComponentInChildren<engine::Text>()) label->SetText(textValue);
}

void Extensions::SetTextColor(engine::Button& button, const glm::vec4& color) {
    if (engine::Text* label = button.sceneObject().GetComponentInChildren<engine::Text>()) label->SetColor(color);
}

void Extensions::AddExplosionForce(engine::Body2D& body, float explosionForce, const glm::vec3& explosionPosition,
                                   float explosionRadius) {
    const glm::vec3 d = body.transform().Position() - explosionPosition;
    // The distance includes z, although only the x and y parts of the force reach the body, so an
    // offset in depth weakens the push. With force 100 and radius 5, a distance of 2 gives falloff
    // 0.6 and a push of 60, while a distance of 10 gives -1 and a pull of 100.
    const float distance = glm::length(d);
    // Not clamped: beyond the radius the falloff is negative and the push becomes a pull.
    const float falloff = 1.0f - distance / explosionRadius;
    // A body exactly at the centre has no direction to be pushed in; the zero vector avoids
    // dividing by zero and leaves it without radial force.
    const glm::vec3 unit = distance > 0.0f ? d / distance : glm::vec3(0.0f);
    const glm::vec3 force = unit * explosionForce * falloff;
    body.AddForce({force.x, force.y}, engine::ForceMode::Force);
}

void Extensions::AddExplosionForce(engine::Body2D& body, float explosionForce, const glm::vec3& explosionPosition,
                                   float explosionRadius, float upliftModifier) {
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    // The upward part does not depend on the body's distance: force 100, radius 5 and modifier 1
    // add 80 anywhere. A modifier equal to the radius adds nothing, and a larger one pushes down.
    body.AddForce(glm::vec2(0.0f, 1.0f) * explosionForce * (1.0f - upliftModifier / explosionRadius),
                  engine::ForceMode::Force);
}

}  // namespace base_module
