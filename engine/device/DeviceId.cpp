#include "engine/device/DeviceId.h"

#include "engine/core/AsideName.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Runtime.h"
#include "engine/device/SecureRandom.h"

namespace engine {
namespace {

constexpr std::size_t kHexLength = 32;
// The identifier and its line break; a file far longer holds no identifier.
constexpr std::uintmax_t kMaxFileBytes = 4096;

bool IsWellFormed(const std::string& text) {
    if (text.size() != kHexLength) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

DeviceId::DeviceId(Runtime& runtime) : _value(LoadOrCreate(runtime.config().dataDir)) {}

DeviceId& DeviceId::Of(Runtime& runtime) { return Service<DeviceId>(runtime); }

DeviceId* DeviceId::Current() { return CurrentService<DeviceId>(); }

std::string DeviceId::LoadOrCreate(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return SecureRandom::Hex(kHexLength / 2);
    const std::filesystem::path path = dataDir / kFileName;
    using Fault = FileReadError::Fault;
    const Result<std::string, FileReadError> text = ReadFile(path, kMaxFileBytes);
    std::error_code error;
    if (!text && (text.error().fault == Fault::Folder || text.error().fault == Fault::NotAFile)) {
        // No identifier is in it, and it would stop this run's one from being kept.
        const std::string aside = AsideName(path);
        std::filesystem::rename(path, aside, error);
        if (error)
            Log::Warning(LogTag::Device, "device id file '{}' is not a file and cannot be moved aside: {}",
                         path.string(), error.message());
        else
            Log::Warning(LogTag::Device,
                         "device id file '{}' is not a file; moved it to '{}' and making a new identifier",
                         path.string(), aside);
    } else if (!text && text.error().fault != Fault::Missing) {
        // Unreadable (permissions, an I/O error, far too large) is not malformed: said so.
        Log::Warning(LogTag::Device, "device id file {}; making a new identifier", text.error().Text());
    } else if (text) {
        // The identifier is the first line.
        std::string first = text->substr(0, text->find('\n'));
        if (IsWellFormed(first)) return first;
        Log::Warning(LogTag::Device, "device id file '{}' is malformed; making a new identifier", path.string());
    }
    std::string value = SecureRandom::Hex(kHexLength / 2);
    std::filesystem::create_directories(dataDir, error);
    if (const Result<> written = ReplaceFile(path, value + "\n", 0600); !written)  // the user's alone
        Log::Warning(LogTag::Device, "cannot write the device id file '{}' ({}); the identifier lasts this run only",
                     path.string(), written.error());
    return value;
}

}  // namespace engine
