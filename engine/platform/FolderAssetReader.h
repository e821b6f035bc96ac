#pragma once
// FolderAssetReader: reads assets as plain files of a folder (the desktop and tests).
#include "engine/platform/AssetReader.h"

namespace engine {

class FolderAssetReader : public AssetReader {
public:
    Result<std::string> Read(const std::filesystem::path& file) const override;
    bool Exists(const std::filesystem::path& file) const override;
};

}  // namespace engine
