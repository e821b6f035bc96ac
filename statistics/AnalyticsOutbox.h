#pragma once
// AnalyticsOutbox: the durable queue every reported analytics event enters first,
// `analytics.db` (SQLite) in the data directory. Each Add is its own transaction, so a
// killed process loses nothing that was reported. Capped per service: when full, the
// oldest event of that service is dropped (counted in a log line at most once a minute).
//
//   AnalyticsOutbox outbox(dataDir / AnalyticsOutbox::kFileName);
//   outbox.Add("AppMetrica", "progress", R"({"progress_load_level":1})", unixSeconds);
//   outbox.Oldest("AppMetrica", 30, batch);  ...  outbox.Remove(batch);
#include "engine/store/SqliteDatabase.h"
#include "statistics/AnalyticsClock.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace statistics {

struct OutboxEvent {
    std::int64_t seq = 0;  ///< queue order
    std::string id;        ///< unique across installs; servers drop repeats by it
    std::string service;
    std::string name;
    std::string params;     ///< JSON object text
    std::int64_t time = 0;  ///< Unix seconds when reported
    int attempts = 0;       ///< failed uploads so far
};

class AnalyticsOutbox {
public:
    static constexpr const char* kFileName = "analytics.db";
    static constexpr int kDefaultCapacity = 1000;

    static constexpr double kFullLogIntervalSeconds = 60.0;

    /// Opens or creates the file; an empty path keeps the queue in memory. A file that
    /// is damaged, no database or holds an `events` table of other columns is moved
    /// aside (with its journal) to `<name>.corrupt-<UTC time>` and a new one is made.
    /// A file that cannot be used now (locked, disk full, read-only) is left as it is:
    /// events are kept in memory (capped alike) until RetryFile gets the file; the cause
    /// is logged once, not at each try. A damaged journal is copied aside first.
    explicit AnalyticsOutbox(const std::filesystem::path& path, int capacityPerService = kDefaultCapacity,
                             const AnalyticsClock& clock = AnalyticsClock::System());
    ~AnalyticsOutbox();
    AnalyticsOutbox(const AnalyticsOutbox&) = delete;
    AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

    /// Queues an event; returns its id, or an empty string when it could not be stored.
    /// A file that stops taking writes (full, read-only, locked) is left for memory as
    /// when it cannot be opened.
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

    /// True while the events wait in memory for a file that could not be used.
    bool waitingForFile() const { return _waitingForFile; }
    /// Tries that file again; on success the events kept in memory move into it.
    bool RetryFile();
    /// As the process ends (the destructor calls it too): tries the file once more, and
    /// when it still cannot take them says how many events of this run are lost.
    void Leave();
    /// Merges the file's journal into it, for a process that leaves without closing
    /// (engine::SqliteDatabase::MergeJournal).
    engine::Result<void, engine::SqliteError> MergeJournal() { return _db.MergeJournal(); }

    /// Every queued event of the file at `path`, in queue order, without changing it.
    /// A missing file is an empty queue.
    static engine::Result<std::vector<OutboxEvent>> ReadAll(const std::filesystem::path& path);

private:
    enum class Opened { Ok, NotOurs, Unavailable };
    Opened Open(const std::filesystem::path& path);
    bool OpenFile();
    void OpenMemory(const std::vector<OutboxEvent>& events);
    static bool StoppedTakingWrites(const engine::SqliteError& error);
    void WaitForFile();
    bool Insert(const std::vector<OutboxEvent>& events);
    void Close();
    void CountDropped(std::string_view service, int dropped);
    bool InTransaction(const char* what, const std::function<bool()>& body);
    void LoadCounts();

    std::filesystem::path _path;
    int _capacity;
    const AnalyticsClock& _clock;
    bool _waitingForFile = false;
    std::string _unavailableLogged;  ///< the failure last told of while waiting for the file
    engine::SqliteDatabase _db;      // before the statements: it must outlive them
    engine::SqliteStatement _insert;
    engine::SqliteStatement _trim;
    engine::SqliteStatement _select;
    engine::SqliteStatement _delete;
    engine::SqliteStatement _fail;
    engine::SqliteStatement _dropFailed;
    std::map<std::string, int, std::less<>> _counts;
    struct Dropped {
        std::int64_t total = 0;
        double loggedAt = 0.0;  ///< monotonic seconds of the last log line
        bool logged = false;
    };
    std::map<std::string, Dropped, std::less<>> _droppedForSpace;
};

}  // namespace statistics
