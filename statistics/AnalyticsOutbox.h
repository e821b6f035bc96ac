#pragma once
// AnalyticsOutbox: the durable queue every reported analytics event enters first,
// `analytics.db` (SQLite) in the data directory. Each Add is its own transaction, so a
// killed process loses nothing that was reported. Capped per service: when full, the
// oldest event of that service is dropped (and counted in a log line).
//
//   AnalyticsOutbox outbox(dataDir / AnalyticsOutbox::kFileName);
//   outbox.Add("AppMetrica", "progress", R"({"progress_load_level":1})", unixSeconds);
//   outbox.Oldest("AppMetrica", 30, batch);  ...  outbox.Remove(batch);
#include "engine/platform/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace statistics {

struct OutboxEvent {
    std::int64_t seq = 0;     ///< queue order
    std::string id;           ///< unique across installs; servers drop repeats by it
    std::string service;
    std::string name;
    std::string params;       ///< JSON object text
    std::int64_t time = 0;    ///< Unix seconds when reported
    int attempts = 0;         ///< failed uploads so far
};

class AnalyticsOutbox {
public:
    static constexpr const char* kFileName = "analytics.db";
    static constexpr int kDefaultCapacity = 1000;

    /// Opens or creates the file; an empty path keeps the queue in memory. A file that
    /// is damaged or not a database is moved aside to `<name>.corrupt` and a new one is
    /// made; a file that cannot be used now (locked, disk full) is left as it is, and
    /// this run's events are kept in memory.
    explicit AnalyticsOutbox(const std::filesystem::path& path, int capacityPerService = kDefaultCapacity);
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Queues an event; returns its id, or an empty string when it could not be stored.
    std::string Add(std::string_view service, std::string_view name, std::string_view paramsJson,
                    std::int64_t unixTime);
    /// Up to `limit` events of `service`, oldest first, into `out` (cleared first).
    void Oldest(std::string_view service, int limit, std::vector<OutboxEvent>& out);
    void Remove(const std::vector<OutboxEvent>& events);
    /// Counts one more failed upload for each event; events that reach `maxAttempts`
    /// are removed. Returns how many were removed.
    int RecordFailedAttempt(const std::vector<OutboxEvent>& events, int maxAttempts);
    int Count(std::string_view service) const;
    int capacityPerService() const { return _capacity; }

    /// Every queued event of the file at `path`, in queue order, without changing it.
    /// A missing file is an empty queue; false with `error` set when it cannot be read.
    static bool ReadAll(const std::filesystem::path& path, std::vector<OutboxEvent>& out, std::string& error);

private:
    bool Open(const std::filesystem::path& path);
    void Close();
    bool InTransaction(const char* what, const std::function<bool()>& body);
    void LoadCounts();

    std::filesystem::path _path;
    int _capacity;
    engine::SqliteDatabase _db;  // before the statements: it must outlive them
    engine::SqliteStatement _insert;
    engine::SqliteStatement _trim;
    engine::SqliteStatement _select;
    engine::SqliteStatement _delete;
    engine::SqliteStatement _fail;
    engine::SqliteStatement _dropFailed;
    std::map<std::string, int, std::less<>> _counts;
    std::map<std::string, std::int64_t, std::less<>> _droppedForSpace;
};

}  // namespace statistics
