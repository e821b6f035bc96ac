/*
 * Derives a whole store state from a generation number, so that a reader who finds the number
 * under current_level can rebuild the expected state and compare everything. WriteGeneration saves
 * such a state; CheckGeneration reopens the store and returns the first fault it meets.
 */
#include "tests/engine/store/StoreKillCheck.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace engine::testing {
namespace {

// Long enough that one save spans several database pages.
std::string Filler(int n) {
    std::string text;
    const std::string piece = std::to_string(n) + ";";
    while (text.size() < 6000) text += piece;
    return text;
}

SettingsTable Generation(int n) {
    SettingsTable table;
    table["current_level"] = n;
    table["coins"] = -n;
    table["ratio"] = static_cast<float>(n) * 0.25f;
    table["filler"] = Filler(n);
    // Keys differ between neighbours: 4 has only-in-1 and no fs_visit, 5 has only-in-2 and
    // fs_visit, so leftovers of either show up.
    if (n % 2 == 1) table["fs_visit"] = 1700000000 + n;
    table[fmt::format("only-in-{}", n % 3)] = std::to_string(n);
    return table;
}

}  // namespace

bool WriteGeneration(SettingsStore& store, int n) {
    // Without this, keys that generation n lacks would survive from the one before.
    store.DeleteAll();
    for (const auto& [key, value] : Generation(n)) {
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    return store.Save();
}

std::string CheckGeneration(const std::filesystem::path& folder, int atLeast, int* found) {
    // Must start before the store opens to catch warnings from opening.
    ScopedLogCapture log;
    SettingsStore store(folder);
    *found = store.GetInt("current_level", 0);
    if (log.Contains("", LogLevel::Warning)) return "reopening logged: " + log.Lines().back().text;
    if (store.Entries().empty()) {
        if (atLeast == 0) return {};
        return fmt::format("store is empty, generation {} was saved", atLeast);
    }
    // A newer generation is fine: the writer may die between saving and reporting.
    if (*found < atLeast) return fmt::format("generation {} reopened, {} was saved", *found, atLeast);
    if (store.Entries() != Generation(*found)) return fmt::format("generation {} reopened with mixed content", *found);
    return {};
}

}  // namespace engine::testing
