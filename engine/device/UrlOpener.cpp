/*
 * Checks an address and passes it to SDL to open. OpenUrl calls IsWebAddress before anything else,
 * and a headless run returns before SDL is loaded.
 */
#include "engine/device/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/SdlLibrary.h"

#include <cctype>
#include <string>

namespace engine {

bool IsWebAddress(std::string_view url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/') return false;  // no host
    for (char c : url)
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;  // spaces, control characters
    return true;
}

bool OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::Warning(LogTag::Device, "not opening '{}': only http and https addresses are opened", url);
        return false;
    }
    if (Runtime::Current().config().headless) {
        Log::Info(LogTag::Device, "open URL (headless, not opened): {}", url);
        return true;
    }
    const SdlLibrary* sdl = SdlLibrary::Get();
    if (!sdl) {
        Log::Warning(LogTag::Device, "could not open '{}': {}", url, SdlLibrary::LoadError());
        return false;
    }
    if (sdl->OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning(LogTag::Device, "could not open '{}': {}", url, sdl->GetError());
        return false;
    }
    return true;
}

}  // namespace engine
