/*
 * Writes the bytes to a temporary file in the target's own folder, syncs it, then renames it over
 * the target. The order matters: only the rename touches the target, and it runs only after the
 * sync has succeeded. A failure once the temporary file is open also tries to remove that file.
 */
#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Every byte written and on the disk; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // write may take only part of the bytes; the rest goes round again.
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return ::fsync(fd) == 0;
}

}  // namespace

Result<> ReplaceFile(const std::filesystem::path& file, std::string_view bytes, unsigned mode) {
    const std::filesystem::path temp = file.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return Failure(fmt::format("cannot write {}: {}", temp.string(), std::strerror(errno)));
    const bool written = WriteAll(fd, bytes);
    const int writeErrno = errno;
    ::close(fd);
    std::error_code ec;
    if (!written) {
        std::filesystem::remove(temp, ec);
        return Failure(fmt::format("cannot write {}: {}", temp.string(), std::strerror(writeErrno)));
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        // Copied out first, since the remove below reuses ec and would overwrite the reason.
        const std::string why = ec.message();
        std::filesystem::remove(temp, ec);
        return Failure(fmt::format("cannot replace {}: {}", file.string(), why));
    }
    return {};
}

}  // namespace engine
