#pragma once
// CrashReportFiles: the names crash reports go under in their folder and the states a
// report passes through: "crash-000007.partial" while it is written, ".report" once
// whole, ".queued" once its analytics event is in the outbox. A higher number is newer.
// At most kKept reports stay: writing one more drops the oldest.
//
//   for (const CrashReportEntry& e : ListCrashReports(dataDir)) ... e.path, e.number, e.state
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace engine {

enum class CrashReportState { Partial, Written, Queued };

struct CrashReportEntry {
    std::filesystem::path path;
    std::int64_t number;
    CrashReportState state;
};

class CrashReportFiles {
public:
    static constexpr std::size_t kKept = 5;
    static constexpr std::string_view kPrefix = "crash-";
    static constexpr int kDigits = 6;

    static std::string_view Extension(CrashReportState state);
    static std::filesystem::path PathOf(const std::filesystem::path& folder, std::int64_t number,
                                        CrashReportState state);
};

/// The reports in `folder`, oldest first; none when it cannot be read.
std::vector<CrashReportEntry> ListCrashReports(const std::filesystem::path& folder);

}  // namespace engine
