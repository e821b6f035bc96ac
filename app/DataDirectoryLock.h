#pragma once
// DataDirectoryLock: one game at a time on a data directory. Two games on one folder
// would each save their own progress over the other's and deliver the same queued
// events twice. The lock is the kernel's (flock on `sheep.lock`), so a game that is
// killed leaves nothing that blocks the next start. Modes that only read take none.
//
//   const engine::Result<DataDirectoryLock> lock = DataDirectoryLock::Take(dataDir);
//   if (!lock) return Fail(lock.error());   // another game runs on dataDir
#include "engine/core/Result.h"

#include <filesystem>

namespace app {

class DataDirectoryLock {
public:
    static constexpr const char* kFileName = "sheep.lock";

    /// The lock of `dir`, held until the value goes (or the process ends); the failure
    /// names the directory when another game holds it. A folder where the lock cannot be
    /// made (read-only) is used without one: no game can write there either.
    static engine::Result<DataDirectoryLock> Take(const std::filesystem::path& dir);

    DataDirectoryLock(DataDirectoryLock&& other) noexcept;
    DataDirectoryLock& operator=(DataDirectoryLock&&) = delete;
    DataDirectoryLock(const DataDirectoryLock&) = delete;
    DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;
    ~DataDirectoryLock();

private:
    explicit DataDirectoryLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace app
