/*
 * Reads whole asset files from disk, reporting failures as text instead of throwing file errors.
 */
#include "engine/platform/FolderAssetReader.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::string> FolderAssetReader::Read(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    // Checked first because some platforms let a folder be opened as a stream and fail only on
    // reading.
    if (std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": is a folder, not a file";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot read the file";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests `in`, not `text`: inserting an empty file sets failbit on `text`, yet it is a valid
    // empty result.
    if (in.bad()) {
        error = file.string() + ": reading the file failed";
        return std::nullopt;
    }
    return std::move(text).str();
}

bool FolderAssetReader::Exists(const std::filesystem::path& file) const {
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

}  // namespace engine
