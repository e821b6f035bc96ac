#pragma once
// MatchRunner: `sheep --level N [--bot] [--seed S] [--matches M | --record F | --replay F]`. Stores N
// as the current level, loads "GameScene", starts one match and runs it headless until
// onGameFinished, then prints one JSON line on stdout:
//   {"level":N,"played":N,"won":true,"lives":7,"seconds":41.3,"frames":2066,"seed":S,"finished":true}
// The engine's generator is seeded with S (default 31231242); the bot draws from its
// own generator seeded from S, so a recorded bot match replays without --bot.
// `--matches M` plays M matches in one process, of seeds S to S+M-1, each on a runtime
// of its own whose stores start empty and stay in memory: each prints the line (and
// hash) it prints alone from a fresh data directory.
#include "app/Options.h"

#include <cstdint>
#include <filesystem>

namespace app {

/// The engine's seed when --seed is not given.
inline constexpr std::uint32_t kDefaultSeed = 31231242u;
/// The scene a match loads first, which then loads the level's.
inline constexpr const char* kMatchSceneName = "GameScene";

/// Returns the exit code: 0 whether won or lost; 1 (with a message) when the level plays
/// nothing (an empty table, a level scene that does not load or starts no match); 2
/// when the run cannot be set up. Of several matches, the first that fails ends the run
/// with its code.
int RunMatch(const Options& options, const std::filesystem::path& dataDir);

}  // namespace app
