#pragma once
// StateHasher: 64-bit FNV-1a over simulation state, for determinism checks.
//
//   StateHasher h;
//   h.Add(transform.Position());
//   h.Add(body.Velocity());
//   std::uint64_t value = h.Value();
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace engine {

class StateHasher {
public:
    void AddBytes(const void* data, std::size_t size);
    void Add(std::int64_t v) { AddBytes(&v, sizeof v); }
    /// Floats are hashed by value with -0 folded into 0.
    void Add(float v);
    void Add(const glm::vec3& v) { Add(v.x), Add(v.y), Add(v.z); }
    void Add(const glm::quat& q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
    void Add(std::string_view s) { AddBytes(s.data(), s.size()); }
    std::uint64_t Value() const { return _hash; }

private:
    std::uint64_t _hash = 1469598103934665603ull;
};

}  // namespace engine
