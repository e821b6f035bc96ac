#include "game/user/UserData.h"

#include "base_module/storage/Storage.h"
#include "engine/core/InstanceSlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

namespace game {
namespace {

using base_module::Storage;

// The shared instance lives with the runtime, so its listeners never outlive a world.
using Slot = engine::InstanceSlot<UserData, engine::InstanceRule::MadeOnFirstUse>;

constexpr std::int32_t kMostStars = 3;

std::string BestStarsKey(std::int32_t level) { return fmt::format("{}{}", Storage::Keys::bestStarsPrefix, level); }

}  // namespace

UserData* UserData::Current() { return Slot::Current(); }

std::int32_t UserData::CurrentLevel() const { return Storage::GetInt(Storage::Keys::currentLevel, 1); }

void UserData::SetCurrentLevel(std::int32_t value) {
    {
        // The highest level and the current one are one save, made before the event.
        Storage::WriteBatch batch;
        if (value > HighestLevel()) Storage::SetInt(Storage::Keys::highestLevel, value);
        Storage::SetInt(Storage::Keys::currentLevel, value);
    }
    UserDataChanged.Raise(Type::CurrentLevel);
}

std::int32_t UserData::HighestLevel() const {
    // An install from before the key has reached at least its stored level.
    return std::max({Storage::GetInt(Storage::Keys::highestLevel, 1), CurrentLevel(), 1});
}

std::int32_t UserData::Coins() const { return Storage::GetInt(Storage::Keys::coins, 0); }

void UserData::SetCoins(std::int32_t value) {
    Storage::SetInt(Storage::Keys::coins, value);
    UserDataChanged.Raise(Type::Coins);
}

std::int32_t UserData::BestStars(std::int32_t level) const {
    // A value edited out of range in the store reads as the nearest sensible one.
    return std::clamp(Storage::GetInt(BestStarsKey(level), 0), 0, kMostStars);
}

bool UserData::RecordStars(std::int32_t level, std::int32_t stars) {
    stars = std::clamp(stars, 0, kMostStars);
    if (stars <= BestStars(level)) return false;
    Storage::SetInt(BestStarsKey(level), stars);
    UserDataChanged.Raise(Type::BestStars);
    return true;
}

}  // namespace game
