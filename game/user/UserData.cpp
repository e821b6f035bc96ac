#include "game/user/UserData.h"

#include "base_module/storage/Storage.h"
#include "engine/core/InstanceSlot.h"

namespace game {
namespace {

using base_module::Storage;

// The shared instance lives with the runtime, so its listeners never outlive a world.
using Slot = engine::InstanceSlot<UserData, engine::InstanceRule::MadeOnFirstUse>;

}  // namespace

UserData& UserData::Instance() { return Slot::Get(); }

std::int32_t UserData::CurrentLevel() const { return Storage::GetInt(Storage::Keys::currentLevel, 1); }

void UserData::SetCurrentLevel(std::int32_t value) {
    Storage::SetInt(Storage::Keys::currentLevel, value);
    UserDataChanged.Raise(Type::CurrentLevel);
}

std::int32_t UserData::Coins() const { return Storage::GetInt(Storage::Keys::coins, 0); }

void UserData::SetCoins(std::int32_t value) {
    Storage::SetInt(Storage::Keys::coins, value);
    UserDataChanged.Raise(Type::Coins);
}

}  // namespace game
