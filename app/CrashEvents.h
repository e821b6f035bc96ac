#pragma once
// QueueCrashEvents: at a game's start, each crash report a run before left in the data
// directory becomes one analytics event `crash` in the outbox (build id, reason, the top
// five frames as module + offset, frame number). A report stays until its event has left
// the outbox (sent, or dropped as the outbox drops events): once queued it is rewritten
// as "crash-N.queued" with the event's id, and removed at the first start that finds
// that id gone. A report that cannot be read or queued is left as it is, with a warning.
//
//   QueueCrashEvents(dataDir);    // before CrashHandler::Install, which numbers the next one
#include <filesystem>

namespace app {

/// The crash event's name and the most frames it carries.
inline constexpr const char* kCrashEventName = "crash";
inline constexpr int kCrashEventFrames = 5;

void QueueCrashEvents(const std::filesystem::path& dataDir);

}  // namespace app
