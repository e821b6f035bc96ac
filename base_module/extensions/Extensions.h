#pragma once
// Extensions: stateless helpers on sequences, hierarchies, buttons, boxes and 2D bodies.
//
//   auto kind = Extensions::Random(kinds);               // one draw from engine::Random
//   for (int x : Extensions::Shuffle(&list, &rng)) ...   // lazy Fisher-Yates
//   glm::vec3 size = Extensions::GetSize(ground);        // render bounds of it and below
//   Extensions::ClearImmediate(container.transform());   // children gone on return
//   Extensions::SetTextColor(button, {1, 0, 0, 1});      // its first active Text
//
// Empty inputs to Random, Encapsulation and GetSize throw (std::out_of_range,
// std::invalid_argument); Shuffle throws std::invalid_argument naming a null argument.
#include "base_module/extensions/ShuffleSequence.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/ui/Rect.h"

#include <glm/glm.hpp>

#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
class Body2D;
class Button;
}  // namespace engine

namespace base_module {

class Extensions {
public:
    /// A uniformly chosen element: one draw of engine::Random in [0, count). Throws
    /// std::out_of_range on an empty source.
    template <class Source>
    static auto Random(const Source& source) {
        using Value = std::decay_t<decltype(*std::begin(source))>;
        if constexpr (std::is_base_of_v<
                          std::random_access_iterator_tag,
                          typename std::iterator_traits<decltype(std::begin(source))>::iterator_category>) {
            // Indexable already: the same draw and pick as copying first, without the copy
            // (the spawner picks every 0.3 s and must not allocate).
            const auto count = static_cast<int>(std::end(source) - std::begin(source));
            return Value(std::begin(source)[PickIndex(count)]);
        } else {
            std::vector<Value> items(std::begin(source), std::end(source));
            return items[static_cast<std::size_t>(PickIndex(static_cast<int>(items.size())))];
        }
    }

    /// The elements of `*source` in random order, drawn from `*rng` lazily (see ShuffleSequence).
    template <class Source, class Rng>
    static ShuffleSequence<Source, Rng> Shuffle(const Source* source, Rng* rng) {
        if (!source) throw std::invalid_argument("Shuffle: missing argument 'source'");
        if (!rng) throw std::invalid_argument("Shuffle: missing argument 'rng'");
        return ShuffleSequence<Source, Rng>(source, rng);
    }
    /// As above with a new generator seeded from the system tick count in milliseconds.
    template <class Source>
    static ShuffleSequence<Source, engine::RandomGenerator> Shuffle(const Source* source) {
        if (!source) throw std::invalid_argument("Shuffle: missing argument 'source'");
        auto rng = std::make_shared<engine::RandomGenerator>(TickSeed());
        engine::RandomGenerator* raw = rng.get();
        return ShuffleSequence<Source, engine::RandomGenerator>(source, raw, std::move(rng));
    }

    /// The smallest box holding every box; throws std::invalid_argument when there is none.
    static engine::Bounds Encapsulation(const std::vector<engine::Bounds>& bounds);
    /// World size of the render bounds of `gameObject` and its active descendants;
    /// throws std::invalid_argument when none of them renders.
    static glm::vec3 GetSize(const engine::SceneObject& gameObject);
    /// x, y: the box's minimum; width, height: its size on x and y (z dropped).
    static engine::Rect ToRect(const engine::Bounds& bounds);

    /// Every direct child's object destroyed at the end of this frame (still there until then).
    static void Clear(engine::Transform& transform);
    /// Every direct child's object destroyed now.
    static void ClearImmediate(engine::Transform& transform);
    /// Each direct child's T in child order; null for a child without one.
    template <class T>
    static std::vector<T*> GetAllChildren(const engine::Transform& transform) {
        const engine::SceneObject& owner = transform.sceneObject();
        std::vector<T*> children;
        children.reserve(owner.ChildCount());
        for (std::size_t i = 0; i < owner.ChildCount(); ++i) children.push_back(owner.Child(i).GetComponent<T>());
        return children;
    }

    /// The button's first active Text (depth first) gets `textValue`; no Text, no change.
    static void SetText(engine::Button& button, std::string_view textValue);
    static void SetTextColor(engine::Button& button, const glm::vec4& color);

    /// One radial push (continuous force) away from `explosionPosition`, full at the
    /// centre, falling linearly with distance and turning into a pull beyond the radius.
    static void AddExplosionForce(engine::Body2D& body, float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius);
    /// The same push, then a straight upward one of explosionForce * (1 - upliftModifier / explosionRadius).
    static void AddExplosionForce(engine::Body2D& body, float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upliftModifier);

private:
    static int PickIndex(int count);
    static std::uint32_t TickSeed();
};

}  // namespace base_module
