#pragma once
// OpenUrl: opens a web address in the system browser. Only http and https addresses
// are opened; anything else (file:, javascript:, an empty setting) is refused with a
// warning. Headless runs log the address instead of opening it.
//
//   OpenUrl(InstallationConfig::Current()->agreementUrl);
#include <string_view>

namespace engine {

/// True when the address was handed to the platform (or, headless, logged as opened).
bool OpenUrl(std::string_view url);

/// Whether `url` is an http or https address with a host.
bool IsWebAddress(std::string_view url);

}  // namespace engine
