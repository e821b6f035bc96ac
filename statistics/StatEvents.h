#pragma once
// StatEvents: the analytics event names and name formats the game uses. {0} and {1}
// are filled with decimal integers (fmt::format(fmt::runtime(...), level)).
//
//   Statistic::SendEvent(StatEvents::ProgressGroup, StatEvents::ProgressLoadLevel, {Statistic::Type::AppMetrica});
#include <string_view>

namespace statistics {

struct StatEvents {
    static constexpr std::string_view ProgressGroup = "progress";
    static constexpr std::string_view ProgressLoadLevel = "progress_load_level";
    static constexpr std::string_view ProgressLoadLevelNumber = "progress_load_level_{0}";
    static constexpr std::string_view ProgressLevelPassed = "progress_level_passed";
    static constexpr std::string_view ProgressLevelPassedNumber = "progress_level_passed_{0}";
    static constexpr std::string_view ProgressLevelPassedWithStars = "progress_level_passed_stars_{0}";
    static constexpr std::string_view ProgressLevelPassedNumberWithStars = "progress_level_passed_{0}_stars_{1}";
    static constexpr std::string_view ProgressLevelFailed = "progress_level_failed_{0}";
    /// The visit sent to AppsFlyer on a focus gain; its time is kept under the same name.
    static constexpr std::string_view FsVisit = "fs_visit";
};

}  // namespace statistics
