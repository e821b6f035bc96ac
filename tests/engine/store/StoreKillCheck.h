#pragma once
// The crash-safety check of the settings store. A writer saves generation after
// generation (each a whole state derived from its number, with keys coming and going);
// after the writer is killed, the store must reopen as exactly one of them.
//
//   WriteGeneration(store, n);                        // then report n as saved
//   std::string fault = CheckGeneration(dir, lastReported, &found);
#include "engine/store/SettingsStore.h"

#include <filesystem>
#include <string>

namespace engine::testing {

/// Replaces the store's content with generation `n` (n >= 1) and saves; false if the save failed.
bool WriteGeneration(SettingsStore& store, int n);

/// Reopens the store in `folder`: empty when it holds one whole generation not older than
/// `atLeast` (or nothing, while atLeast is 0), else what is wrong. `found` gets the generation.
std::string CheckGeneration(const std::filesystem::path& folder, int atLeast, int* found);

}  // namespace engine::testing
