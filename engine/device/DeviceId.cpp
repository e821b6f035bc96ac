#include "engine/device/DeviceId.h"

#include "engine/core/AsideName.h"
#include "engine/core/Log.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Runtime.h"
#include "engine/device/SecureRandom.h"

#include <fstream>

namespace engine {
namespace {

constexpr std::size_t kHexLength = 32;

bool IsWellFormed(const std::string& text) {
    if (text.size() != kHexLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

DeviceId::DeviceId(Runtime& runtime) : _value(LoadOrCreate(runtime.config().dataDir)) {}

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return SecureRandom::Hex(kHexLength / 2);
    const std::filesystem::path path = dataDir / kFileName;
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) {
        // No identifier is in it, and it would stop this run's one from being kept.
        const std::string aside = AsideName(path);
        std::filesystem::rename(path, aside, error);
        if (error)
            Log::Warning("platform", "device id file '{}' is not a file and cannot be moved aside: {}", path.string(),
                         error.message());
        else
            Log::Warning("platform", "device id file '{}' is not a file; moved it to '{}' and making a new identifier",
                         path.string(), aside);
    } else if (std::filesystem::exists(path, error)) {
        std::ifstream file(path);
        std::string text;
        std::getline(file, text);
        if (IsWellFormed(text)) return text;
        Log::Warning("platform", "device id file '{}' is malformed; making a new identifier", path.string());
    }
    std::string value = SecureRandom::Hex(kHexLength / 2);
    std::filesystem::create_directories(dataDir, error);
    std::string failure;
    if (!ReplaceFile(path, value + "\n", failure, 0600))  // the user's alone
        Log::Warning("platform", "cannot write the device id file '{}' ({}); the identifier lasts this run only",
                     path.string(), failure);
    return value;
}

}  // namespace engine
