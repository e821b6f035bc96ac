#pragma once
// ReadFile: a whole file's bytes, as they are, read in one call; ReplaceFile's reading
// half. Only a regular file is read (a folder or a pipe is refused before it is opened),
// and the failure says which step failed so each caller can word it for its reader.
//
//   const Result<std::string, FileReadError> bytes = ReadFile(dataDir / "device_id");
//   if (!bytes && bytes.error().fault == FileReadError::Fault::Missing) return MakeNew();
//   if (!bytes) Log::Warning(LogTag::Device, "{}", bytes.error().Text());
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace engine {

struct FileReadError {
    enum class Fault {
        Missing,     ///< nothing is there
        Folder,      ///< a folder is there
        NotAFile,    ///< something else that is no regular file (a pipe, a device)
        CannotOpen,  ///< there, but opening it failed (permissions...)
        ReadFailed,  ///< opened, but a read failed
        TooLarge,    ///< more bytes than the caller allows
    };

    std::filesystem::path file;
    Fault fault = Fault::Missing;
    int osError = 0;  ///< errno of a failed open or read; 0 otherwise

    /// "'<file>': <what went wrong>", for log lines and tools.
    std::string Text() const;
};

/// The file's bytes; at most `maxBytes` of them, else Fault::TooLarge.
Result<std::string, FileReadError> ReadFile(const std::filesystem::path& file,
                                            std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace engine
