/*
 * Holds an exclusive flock on a file in the data directory for as long as the object lives. An
 * object whose _fd is -1 holds no lock and still counts as success; a lock held elsewhere is the
 * one case that fails.
 */
#include "app/DataDirectoryLock.h"

#include <cerrno>
#include <string>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace app {

engine::Result<DataDirectoryLock> DataDirectoryLock::Take(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // flock needs no write access, so a lock file that can only be read can still be locked.
    if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return DataDirectoryLock(-1);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return DataDirectoryLock(fd);
    // Saved first, because close may change errno.
    const int cause = errno;
    ::close(fd);
    if (cause != EWOULDBLOCK) return DataDirectoryLock(-1);  // a file system without locks
    return engine::Failure("data directory '" + dir.string() +
                           "' is in use by another game; close it or give another --data-dir");
}

// The source is left with -1, so its destructor does not close the descriptor and give up the
// lock.
DataDirectoryLock::DataDirectoryLock(DataDirectoryLock&& other) noexcept : _fd(std::exchange(other._fd, -1)) {}

DataDirectoryLock::~DataDirectoryLock() {
    if (_fd >= 0) ::close(_fd);
}

}  // namespace app
