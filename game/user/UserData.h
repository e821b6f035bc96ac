#pragma once
// UserData: the player's progress (level reached, coins), kept in the settings store
// alone: every read goes to the store, every write saves it, then raises UserDataChanged.
//
//   int level = UserData::Instance().CurrentLevel();       // 1 on a fresh install
//   UserData::Instance().SetCurrentLevel(level + 1);
//
// Instance() is one per runtime, made on first request. Another UserData made with the
// constructor shares the values but has an event of its own.
#include "engine/core/Event.h"

#include <cstdint>

namespace game {

class UserData {
public:
    /// Which value was just written.
    enum class Type : std::int32_t { CurrentLevel = 0, Coins = 1 };

    UserData() = default;
    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    static UserData& Instance();

    /// The level the player is on; no range enforced (Levels decides what it means).
    std::int32_t CurrentLevel() const;
    void SetCurrentLevel(std::int32_t value);
    std::int32_t Coins() const;
    void SetCoins(std::int32_t value);

    engine::Event<Type> UserDataChanged;
};

}  // namespace game
