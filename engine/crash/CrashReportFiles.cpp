/*
 * Converts between a report's number and state and its file name, in both directions: PathOf
 * builds the name, ListCrashReports takes names apart again and sorts what it finds. Both get the
 * ending from Extension, so a state's ending is changed there alone.
 */
#include "engine/crash/CrashReportFiles.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine {

std::string_view CrashReportFiles::Extension(CrashReportState state) {
    switch (state) {
        case CrashReportState::Partial: return ".partial";
        case CrashReportState::Written: return ".report";
        case CrashReportState::Queued: return ".queued";
    }
    return "";
}

std::filesystem::path CrashReportFiles::PathOf(const std::filesystem::path& folder, std::int64_t number,
                                               CrashReportState state) {
    // The width comes from kDigits: 7 in state Written gives "crash-000007.report". A number with
    // more than six digits is written in full.
    return folder / fmt::format("{}{:0{}}{}", kPrefix, number, kDigits, Extension(state));
}

std::vector<CrashReportEntry> ListCrashReports(const std::filesystem::path& folder) {
    std::vector<CrashReportEntry> entries;
    std::error_code error;
    // The error_code overloads keep a missing folder from throwing. An error partway ends the
    // loop, and the entries found so far are returned.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(CrashReportFiles::kPrefix)) continue;
        const std::string_view rest = std::string_view(name).substr(CrashReportFiles::kPrefix.size());
        std::int64_t number = 0;
        // from_chars stops at the first non-digit, and what remains must equal an extension
        // exactly: "crash-000007.report.bak" is left out.
        const auto [end_, fault] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
        if (fault != std::errc() || number < 0) continue;
        const std::string_view extension(end_, rest.data() + rest.size() - end_);
        for (CrashReportState state : {CrashReportState::Partial, CrashReportState::Written, CrashReportState::Queued})
            if (extension == CrashReportFiles::Extension(state)) entries.push_back({it->path(), number, state});
    }
    // Directory order is unspecified, and PrepareCrashReports relies on the front entry being the
    // oldest.
    std::sort(entries.begin(), entries.end(),
              [](const CrashReportEntry& a, const CrashReportEntry& b) { return a.number < b.number; });
    return entries;
}

}  // namespace engine
