// The desktop's preferred locales come from the environment as SDL reads them there
// (LANG, then LANGUAGE's list), without loading SDL.
#include "engine/device/SystemLocale.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Sets (or, given null, clears) one variable for a test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value) setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (_old) setenv(_name, _old->c_str(), 1);
        else
            unsetenv(_name);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* _name;
    std::optional<std::string> _old;
};

TEST(SystemLocale, DesktopReadsLangThenTheListOfLanguage) {
    const struct {
        const char* lang;
        const char* language;
        std::vector<std::string> codes;
    } cases[] = {
        {"ru_RU.UTF-8", nullptr, {"ru_RU.UTF-8"}},
        {"en_GB.UTF-8", "uk:ru", {"en_GB.UTF-8", "uk", "ru"}},
        {nullptr, "de_DE::fr", {"de_DE", "fr"}},  // an empty entry names nothing
        {"", "", {}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        const ScopedVariable lang("LANG", c.lang);
        const ScopedVariable language("LANGUAGE", c.language);
        EXPECT_EQ(PreferredLocales(), c.codes)
            << (c.lang ? c.lang : "(no LANG)") << " / " << (c.language ? c.language : "(no LANGUAGE)");
    }
}

}  // namespace
}  // namespace engine
