#pragma once
// UserData: the player's progress (level reached, coins, best stars per level), kept in the settings store
// alone: every read goes to the store, every write saves it (once for all the writes of a
// Storage::WriteBatch), then raises UserDataChanged.
//
//   int level = UserData::Current()->CurrentLevel();       // 1 on a fresh install
//   UserData::Current()->SetCurrentLevel(level + 1);
//   UserData::Current()->RecordStars(level, 2);           // kept only if better
//
// Current() is one per runtime, made on first request (null without a runtime). Another
// UserData made with the constructor shares the values but has an event of its own.
#include "engine/core/Event.h"

#include <cstdint>

namespace game {

class UserData {
public:
    /// Which value was just written.
    enum class Type : std::int32_t { CurrentLevel = 0, Coins = 1, BestStars = 2 };

    UserData() = default;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    static UserData* Current();

    /// The level the player is on; no range enforced (Levels decides what it means).
    std::int32_t CurrentLevel() const;
    /// Stores the level to play; one past the highest reached raises that too.
    void SetCurrentLevel(std::int32_t value);
    /// The highest level the player has reached (at least 1 and the current level).
    std::int32_t HighestLevel() const;
    std::int32_t Coins() const;
    void SetCoins(std::int32_t value);
    /// The most stars won on `level` (0 when never won), under its own number: a level
    /// past the authored ones keeps its own record, whichever table level it played.
    std::int32_t BestStars(std::int32_t level) const;
    /// Keeps `stars` for `level` when it beats the record; true (saved, event raised) then.
    bool RecordStars(std::int32_t level, std::int32_t stars);

    engine::Event<Type> UserDataChanged;
};

}  // namespace game
