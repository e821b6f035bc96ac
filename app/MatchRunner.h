#pragma once
// MatchRunner: `sheep --level N [--bot] [--seed S] [--record F | --replay F]`. Stores N
// as the current level, loads "GameScene", starts one match and runs it headless until
// onGameFinished, then prints one JSON line on stdout:
//   {"level":N,"played":N,"won":true,"lives":7,"seconds":41.3,"frames":2066,"seed":S,"finished":true}
// The engine's generator is seeded with S (default 31231242); the bot draws from its
// own generator seeded from S, so a recorded bot match replays without --bot.
#include "app/Options.h"

#include <cstdint>
#include <filesystem>

namespace app {

/// The engine's seed when --seed is not given.
inline constexpr std::uint32_t kDefaultSeed = 31231242u;

/// Returns the exit code: 0 whether won or lost; 1 (with a message) when the level plays
/// nothing (an empty table, a level scene that does not load or starts no match); 2
/// when the run cannot be set up.
int RunMatch(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
