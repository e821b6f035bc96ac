#pragma once
// SystemLocale: the locale codes the user prefers, most preferred first ("ru_RU.UTF-8",
// "en"). A phone build asks SDL (the system's configuration), then the LANG variable; the
// desktop reads LANG and then LANGUAGE's list, as SDL does there, without loading SDL.
//
//   for (const std::string& code : PreferredLocales()) ...
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLocales();

}  // namespace engine
