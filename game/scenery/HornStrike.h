#pragma once
// HornStrike: how scenery and animals tell the sheep's horns from the rest of the sheep.
//
//   void OnContactBegin(const engine::Contact& c) override {
//       if (HornStrike::IsHornStrike(c)) Break();
//   }
//
// Only the very collider tagged "Horns" counts, not the body it belongs to.
namespace engine {
struct Contact;
}  // namespace engine

namespace game {

class HornStrike {
public:
    static constexpr const char* kTag = "Horns";

    /// True when the other side's collider that touched is on an object tagged "Horns".
    static bool IsHornStrike(const engine::Contact& contact);
};

}  // namespace game
