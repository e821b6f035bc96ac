/*
 * Feeds InstallationConfig::Load small config.json files in a temporary folder. The environment
 * lookup is passed in as a function, so the real environment has no effect on the results. A value
 * from the environment wins over the file, and the file over the default. A file that cannot be
 * used leads to a warning and default values instead of a failed load.
 */
#include "engine/core/Log.h"
#include "engine/platform/InstallationConfig.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>

namespace engine::testing {
namespace {

// Null means that the variable is not set.
const char* NoEnv(const char*) { return nullptr; }
// Answers for a single variable, so the other fields still have to come from the file.
const char* SaltEnv(const char* name) {
    return std::strcmp(name, "SHEEP_REQUEST_SALT") == 0 ? "from-environment" : nullptr;
}

void Write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

TEST(InstallationConfig, ReadsEveryKeyFromTheFile) {
    TempDir dir;
    Write(dir.path() / "config.json", R"({"appmetrica_endpoint": "https://m/", "appmetrica_key": "mk",
        "appsflyer_endpoint": "https://f/", "appsflyer_dev_key": "fk", "request_salt": "0123456789abcdef",
        "package_id": "org.sheep", "agreement_url": "https://terms/", "ca_bundle": "/ca.pem"})");
    const InstallationConfig c = InstallationConfig::Load(dir.path(), NoEnv);
    EXPECT_EQ(c.appmetricaEndpoint, "https://m/");
    EXPECT_EQ(c.appmetricaKey, "mk");
    EXPECT_EQ(c.appsflyerEndpoint, "https://f/");
    EXPECT_EQ(c.appsflyerDevKey, "fk");
    EXPECT_EQ(c.requestSalt, "0123456789abcdef");
    EXPECT_EQ(c.packageId, "org.sheep");
    EXPECT_EQ(c.agreementUrl, "https://terms/");
    EXPECT_EQ(c.caBundle, "/ca.pem");
}

TEST(InstallationConfig, EnvironmentOverridesTheFileAndDefaultsAreEmpty) {
    TempDir dir;
    Write(dir.path() / "config.json", R"({"request_salt": "from-file", "package_id": "org.sheep"})");
    const InstallationConfig c = InstallationConfig::Load(dir.path(), SaltEnv);
    EXPECT_EQ(c.requestSalt, "from-environment");
    // The override works field by field: replacing the salt leaves the file's package id alone.
    EXPECT_EQ(c.packageId, "org.sheep");
    // An empty folder path means there is no file to read.
    const InstallationConfig none = InstallationConfig::Load({}, NoEnv);
    EXPECT_TRUE(none.appmetricaEndpoint.empty() && none.appsflyerEndpoint.empty() && none.requestSalt.empty());
}

TEST(InstallationConfig, ThePackageIdDefaultsToTheBuilds) {
    // Checked first, because with an empty build id the comparisons below would also pass for a
    // field left empty.
    ASSERT_STRNE(InstallationConfig::BuildPackageId(), "");
    TempDir dir;
    EXPECT_EQ(InstallationConfig::Load({}, NoEnv).packageId, InstallationConfig::BuildPackageId());
    Write(dir.path() / "config.json", R"({"request_salt": "from-file"})");
    EXPECT_EQ(InstallationConfig::Load(dir.path(), NoEnv).packageId, InstallationConfig::BuildPackageId())
        << "a file without the key keeps the build's";
}

// The file is read whole at every start: one far past any real config (a 200 MB salt
// took 800 MB and seconds) is refused unread, as is what is not a file.
TEST(InstallationConfig, OversizedOrNonFileConfigIsRefusedUnread) {
    TempDir dir;
    // 100 * 1024 = 102400 letters exceed the limit of 65536 bytes. The JSON is otherwise valid, so
    // size is the sole reason to refuse it.
    Write(dir.path() / "config.json", R"({"request_salt": ")" + std::string(100 * 1024, 'a') + R"("})");
    ScopedLogCapture log;
    EXPECT_EQ(InstallationConfig::Load(dir.path(), NoEnv).requestSalt, "");
    EXPECT_TRUE(log.Contains("config.json': is larger than 65536 bytes", LogLevel::Warning));
    // mkfifo fails when the name is already taken, so the big file has to go first.
    std::filesystem::remove(dir.path() / "config.json");
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here: a
    // Load that opened it that way would hang the test.
    ASSERT_EQ(::mkfifo((dir.path() / "config.json").c_str(), 0600), 0);
    EXPECT_EQ(InstallationConfig::Load(dir.path(), NoEnv).requestSalt, "") << "a FIFO is not waited on";
    EXPECT_TRUE(log.Contains("config.json': is not a file", LogLevel::Warning));
}

TEST(InstallationConfig, BadFileIsIgnoredWholeAndNamedWithoutValues) {
    // Each text holds the same recognisable value beside or inside the mistake. In the third the
    // value lacks its opening quote: counting from 1, the brace, the quoted key, the colon and the
    // space take 17 bytes, so the error is at byte 18. 1e400 is beyond the range of a double.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"request_salt": "s3cr3t-salt-0000", "appmetrica_key": 12})", "field 'appmetrica_key'"},
        {R"({"request_salt": "s3cr3t-salt-0000", "colour": "red"})", "unknown field 'colour'"},
        {R"({"request_salt": s3cr3t-salt-0000})", "/request_salt: not valid JSON (at byte 18)"},
        {R"({"appmetrica_key": "s3cr3t-salt-0000", "request_salt": 1e400})", "/request_salt: not valid JSON (at byte"},
        {R"({"request_salt": "s3cr3t-salt-0000)", "/request_salt: not valid JSON (at byte"},
        {R"(["s3cr3t-salt-0000"])", "expected a JSON object"},
    };
    for (const auto& [text, message] : cases) {
        TempDir dir;
        Write(dir.path() / "config.json", text);
        ScopedLogCapture log;
        const InstallationConfig c = InstallationConfig::Load(dir.path(), NoEnv);
        // One bad field discards the good ones too: the first text has a proper salt, and it must
        // still come out empty.
        EXPECT_TRUE(c.requestSalt.empty() && c.appmetricaKey.empty()) << text;
        EXPECT_TRUE(log.Contains(message, LogLevel::Warning)) << text;
        EXPECT_TRUE(log.Contains("config.json", LogLevel::Warning)) << text;
        // Messages may name the file, field and position but must not quote a value, or the salt
        // would end up in the log.
        EXPECT_FALSE(log.Contains("s3cr3t")) << text;
    }
}

}  // namespace
}  // namespace engine::testing
