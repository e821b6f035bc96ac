#include "engine/platform/FolderAssetReader.h"

#include "engine/core/ReadFile.h"

namespace engine {

std::optional<std::string> FolderAssetReader::Read(const std::filesystem::path& file, std::string& error) const {
    using Fault = FileReadError::Fault;
    Result<std::string, FileReadError> bytes = ReadFile(file);
    if (bytes) return std::move(*bytes);
    switch (bytes.error().fault) {
        case Fault::Folder: error = file.string() + ": is a folder, not a file"; break;
        case Fault::Missing:
        case Fault::NotAFile:
        case Fault::CannotOpen: error = file.string() + ": cannot read the file"; break;
        case Fault::ReadFailed:
        case Fault::TooLarge: error = file.string() + ": reading the file failed"; break;
    }
    return std::nullopt;
}

bool FolderAssetReader::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
