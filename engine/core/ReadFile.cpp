/*
 * Reads a whole regular file into a string with plain POSIX calls. A stat comes first and refuses
 * what is missing, no regular file or over the limit; the file is then opened and read to its end,
 * with the limit checked again as bytes arrive. Each refusal becomes a FileReadError holding the
 * path, the fault and, for system errors, the errno that Text puts into words.
 */
#include "engine/core/ReadFile.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

Failure<FileReadError> Fail(const std::filesystem::path& file, FileReadError::Fault fault, int osError = 0) {
    return Failure(FileReadError{file, fault, osError});
}

}  // namespace

std::string FileReadError::Text() const {
    switch (fault) {
        case Fault::Missing: return fmt::format("'{}': no such file", file.string());
        case Fault::Folder: return fmt::format("'{}': is a folder, not a file", file.string());
        case Fault::NotAFile: return fmt::format("'{}': is not a file", file.string());
        case Fault::CannotOpen:
            return fmt::format("'{}': cannot be opened ({})", file.string(), std::strerror(osError));
        case Fault::ReadFailed: return fmt::format("'{}': reading failed ({})", file.string(), std::strerror(osError));
        case Fault::TooLarge: return fmt::format("'{}': is too large to read", file.string());
    }
    return fmt::format("'{}': cannot be read", file.string());
}

Result<std::string, FileReadError> ReadFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    using Fault = FileReadError::Fault;
    // Looked at before opening: opening a pipe would wait for a writer.
    struct stat info {};
    // stat follows links, so a link to a regular file is read. ENOTDIR means that something used
    // as a folder in the path is not one, so nothing can be there and it counts as missing.
    if (::stat(file.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Fail(file, Fault::Missing) : Fail(file, Fault::CannotOpen, errno);
    if (S_ISDIR(info.st_mode)) return Fail(file, Fault::Folder);
    if (!S_ISREG(info.st_mode)) return Fail(file, Fault::NotAFile);
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return Fail(file, Fault::TooLarge);

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Fail(file, Fault::CannotOpen, errno);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t used = 0;
    // To the end, not to the size seen: the file may have grown or shrunk meanwhile.
    for (;;) {
        // A full buffer must grow first: a read of zero bytes returns 0, which would pass for the
        // end. A 10-byte file fills 10, grows to 4106, reads 0 and is cut back to 10.
        if (used == bytes.size()) bytes.resize(bytes.size() + 4096);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Kept before close, which may overwrite errno.
            const int readErrno = errno;
            ::close(fd);
            return Fail(file, Fault::ReadFailed, readErrno);
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
        if (used > maxBytes) {
            ::close(fd);
            return Fail(file, Fault::TooLarge);
        }
    }
    ::close(fd);
    bytes.resize(used);
    return bytes;
}

}  // namespace engine
