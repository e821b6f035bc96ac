// A queued event's parameters as the data directory may hold them (any text, a damaged
// or foreign row): printed by --analytics-outbox, read back for an upload, and offered
// to the queue itself as a report.
#include "engine/core/Log.h"
#include "engine/store/SqliteDatabase.h"
#include "fuzz/FuzzRuntime.h"
#include "statistics/AnalyticsOutbox.h"
#include "app/PrintAnalyticsOutbox.h"

#include <sstream>
#include <stdexcept>

#include <stdlib.h>  // NOLINT(modernize-deprecated-headers): POSIX declares mkdtemp here, <cstdlib> need not

namespace {

// A data directory of its own for the whole run, removed at exit.
struct Folder {
    std::filesystem::path path;
    Folder() {
        std::string name = (std::filesystem::temp_directory_path() / "sheep-fuzz-outbox-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("cannot make a folder for the outbox");
        path = name;
    }
    ~Folder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Folder folder;
    static statistics::AnalyticsOutbox outbox(folder.path / statistics::AnalyticsOutbox::kFileName);
    static engine::SqliteDatabase raw;
    static const bool opened = raw.Open(folder.path / statistics::AnalyticsOutbox::kFileName, {.wal = true});
    if (!opened) return 0;
    engine::ScopedLogCapture quiet;
    const std::string_view params = fuzz::Text(data, size);
    engine::SqliteStatement insert =
        raw.Prepare("INSERT INTO events(id, service, name, params, time) VALUES ('fuzz', 'Fuzz', 'queued', ?1, 1)");
    if (!insert.Bind(1, params).Run()) return 0;
    std::ostringstream out, err;
    app::PrintAnalyticsOutbox(folder.path, out, err);
    std::vector<statistics::OutboxEvent> batch;
    outbox.Oldest("Fuzz", 30, batch);
    outbox.Remove(batch);
    raw.Exec("DELETE FROM events");
    outbox.Add("Fuzz", "reported", params, 1);
    outbox.Oldest("Fuzz", 30, batch);
    outbox.Remove(batch);
    return 0;
}
