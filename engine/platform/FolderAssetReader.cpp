/*
 * Reads whole files through ReadFile and turns its fault codes into messages that begin with the
 * path.
 */
#include "engine/platform/FolderAssetReader.h"

#include "engine/core/ReadFile.h"

namespace engine {

Result<std::string> FolderAssetReader::Read(const std::filesystem::path& file) const {
    using Fault = FileReadError::Fault;
    Result<std::string, FileReadError> bytes = ReadFile(file);
    if (bytes) return std::move(*bytes);
    // With no default case, a compiler can warn when a new Fault is not handled here.
    switch (bytes.error().fault) {
        case Fault::Folder: return Failure(file.string() + ": is a folder, not a file");
        case Fault::Missing:
        case Fault::NotAFile:
        case Fault::CannotOpen: return Failure(file.string() + ": cannot read the file");
        case Fault::ReadFailed:
        case Fault::TooLarge: break;
    }
    return Failure(file.string() + ": reading the file failed");
}

bool FolderAssetReader::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    // The error_code overload reports failure without throwing, so a path that cannot be examined
    // counts as absent, as does a folder.
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
