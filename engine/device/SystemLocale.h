#pragma once
// SystemLocale: the locale codes the user prefers, most preferred first ("ru_RU",
// "en"), as the platform reports them; the LANG variable when it reports none.
//
//   for (const std::string& code : PreferredLocales()) ...
#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLocales();

}  // namespace engine
