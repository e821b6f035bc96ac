#pragma once
// AssetReader: where the shipped files (scenes, templates, data, sprites, the font) are
// read from. The asset database reads every file through one reader, set by the set-up:
// FolderAssetReader on the desktop and in tests, SdlAssetReader in a phone build, where
// the assets live inside the app's package (the APK) and SDL reads them from there.
//
//   auto& assets = AssetDatabase::Of(runtime);
//   assets.SetReader(std::make_shared<SdlAssetReader>());
//   const Result<std::string> bytes = reader.Read("assets/scenes/GameScene.json");
#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace engine {

class AssetReader {
public:
    virtual ~AssetReader() = default;
    /// The whole file, bytes as they are; a failure names the file and why.
    virtual Result<std::string> Read(const std::filesystem::path& file) const = 0;
    /// Whether the file is there to read.
    virtual bool Exists(const std::filesystem::path& file) const = 0;
};

}  // namespace engine
