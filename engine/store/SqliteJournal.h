#pragma once
// The checks made on a database's files before it is opened read-write, for what SQLite
// itself passes over in silence: it replays a write-ahead log only up to its first bad
// frame and drops a log with a bad header whole, so commits after the damage vanish
// without an error.
//
//   for (const std::string& notice : PrepareDatabaseFiles(path)) Log::Warning(LogTag::Store, "{}", notice);
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// Why the `-wal` beside `path` holds commits SQLite will not replay: a bad header on a
/// log long enough to hold a frame, a bad frame with a later commit after it, a log
/// holding fewer committed frames than its index (`-shm`) counts (it was cut), or an
/// empty database file beside committed frames (SQLite drops such a log). Empty when the
/// log is whole, empty or absent. A torn tail after the last good commit (what a writer
/// killed mid-save leaves) is not damage: nothing committed is lost there, and the index
/// does not count it.
std::string DamagedJournal(const std::filesystem::path& path);

/// Puts aside what would make SQLite lose or refuse the database at `path`, one notice
/// (naming the files) per step: a directory standing where the database, its `-wal` or
/// its `-shm` should be is moved to `<name>.corrupt-<UTC time>`; a damaged `-wal` is
/// copied, with the database, to `<path>.corrupt-<UTC time>` (and `-wal`) before SQLite
/// reads what it can of it. A database without its header is left to the caller.
std::vector<std::string> PrepareDatabaseFiles(const std::filesystem::path& path);

}  // namespace engine
