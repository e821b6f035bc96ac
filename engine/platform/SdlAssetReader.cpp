#include "engine/platform/SdlAssetReader.h"

#include "engine/platform/SdlLibrary.h"

namespace engine {

Result<std::string> SdlAssetReader::Read(const std::filesystem::path& file) const {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return Failure(file.string() + ": cannot read the file (" + SdlLibrary::LoadError() + ")");
    SDL_RWops* rw = sdl->RWFromFile(file.c_str(), "rb");
    if (!rw) return Failure(file.string() + ": cannot read the file (" + sdl->GetError() + ")");
    // Packaged assets know their size; a stream that does not (-1) is read to its end.
    // A folder opened as a file claims an absurd size: the reservation trusts none past
    // what an asset may plausibly hold.
    constexpr Sint64 kMostReserved = Sint64(256) << 20;
    const Sint64 size = sdl->RWsize(rw);
    std::string bytes;
    if (size > 0 && size <= kMostReserved) bytes.reserve(std::size_t(size));
    char chunk[16384];
    for (;;) {
        const std::size_t got = sdl->RWread(rw, chunk, 1, sizeof chunk);
        if (got == 0) break;
        bytes.append(chunk, got);
    }
    // SDL_RWread returns 0 at the end and on an error alike; a short file says which.
    const bool complete = size < 0 || Sint64(bytes.size()) == size;
    sdl->RWclose(rw);
    if (!complete) return Failure(file.string() + ": reading the file failed (" + sdl->GetError() + ")");
    return bytes;
}

bool SdlAssetReader::Exists(const std::filesystem::path& file) const {
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) return false;
    SDL_RWops* rw = sdl->RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    sdl->RWclose(rw);
    return true;
}

}  // namespace engine
