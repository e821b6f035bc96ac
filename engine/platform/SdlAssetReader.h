#pragma once
// SdlAssetReader: reads assets through SDL's RWops (SDL_RWFromFile). On Android a
// relative path is looked up inside the APK's assets first, then in the filesystem; on
// the desktop it reads plain files. Needs no SDL_Init; loads SDL (SdlLibrary) on first use.
#include "engine/platform/AssetReader.h"

namespace engine {

class SdlAssetReader : public AssetReader {
public:
    Result<std::string> Read(const std::filesystem::path& file) const override;
    bool Exists(const std::filesystem::path& file) const override;
};

}  // namespace engine
