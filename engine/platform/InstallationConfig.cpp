/*
 * Builds the settings in layers: built-in defaults, then the config file, then environment
 * variables, each overriding the one before. The table kKeys drives both later layers, mapping a
 * key's name to the member it fills. Load runs the sequence and ReadConfigFile decides which file
 * failures are logged, while Read parses text alone and never looks at the environment.
 */
#include "engine/platform/InstallationConfig.h"

#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/ReadFile.h"
#include "engine/core/Runtime.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

struct Key {
    const char* name;
    std::string InstallationConfig::*member;
};

// One row makes a setting available both in the file and as an environment variable. The array
// size must match the rows: a row too few would leave a null name for FindKey to compare with.
constexpr std::array<Key, 8> kKeys{{
    {"appmetrica_endpoint", &InstallationConfig::appmetricaEndpoint},
    {"appmetrica_key", &InstallationConfig::appmetricaKey},
    {"appsflyer_endpoint", &InstallationConfig::appsflyerEndpoint},
    {"appsflyer_dev_key", &InstallationConfig::appsflyerDevKey},
    {"request_salt", &InstallationConfig::requestSalt},
    {"package_id", &InstallationConfig::packageId},
    {"agreement_url", &InstallationConfig::agreementUrl},
    {"ca_bundle", &InstallationConfig::caBundle},
}};

const Key* FindKey(const std::string& name) {
    for (const Key& key : kKeys)
        if (name == key.name) return &key;
    return nullptr;
}

// A few addresses, keys and names: a larger file is not one of ours, and would be read
// whole into memory at every start.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;

// A missing file leaves the defaults without a word; any other failure is told.
void ReadConfigFile(const std::filesystem::path& path, InstallationConfig& out) {
    using Fault = FileReadError::Fault;
    const Result<std::string, FileReadError> text = ReadFile(path, kMaxFileBytes);
    if (text) {
        Result<InstallationConfig> read = InstallationConfig::Read(*text, path);
        // Read returns a complete object, so out is replaced in one step or left untouched.
        if (read) out = std::move(*read);
        else
            Log::Warning(LogTag::Platform, "{}; using the built-in defaults", read.error());
        return;
    }
    const Fault fault = text.error().fault;
    if (fault == Fault::Missing) return;
    if (fault == Fault::Folder || fault == Fault::NotAFile)
        Log::Warning(LogTag::Platform, "'{}': is not a file; using the built-in defaults", path.string());
    else if (fault == Fault::TooLarge)
        Log::Warning(LogTag::Platform, "'{}': is larger than {} bytes; using the built-in defaults", path.string(),
                     kMaxFileBytes);
    else
        Log::Warning(LogTag::Platform, "'{}': cannot be read; using the built-in defaults", path.string());
}

}  // namespace

// Error texts name the file, the byte and the key only: the parser's reason can quote
// the text around the fault, which may be a secret.
Result<InstallationConfig> InstallationConfig::Read(std::string_view text, const std::filesystem::path& path) {
    const Result<nlohmann::json, JsonError> parsed = ParseJson(text);
    if (!parsed)
        return Failure(fmt::format("'{}': {}: not valid JSON (at byte {})", path.string(), parsed.error().pointer,
                                   parsed.error().byte));
    const nlohmann::json& json = *parsed;
    if (!json.is_object()) return Failure(fmt::format("'{}': expected a JSON object of settings", path.string()));
    // Starts from the defaults, so a key the file leaves out keeps its own: packageId stays the
    // build's id.
    InstallationConfig read;
    for (const auto& [name, value] : json.items()) {
        const Key* key = FindKey(name);
        // One unknown or non-string field rejects the whole file, so a misspelt key is reported
        // instead of being silently ignored.
        if (!key) return Failure(fmt::format("'{}': unknown field '{}'", path.string(), name));
        if (!value.is_string()) return Failure(fmt::format("'{}': field '{}': expected a string", path.string(), name));
        read.*(key->member) = value.get<std::string>();
    }
    return read;
}

const char* InstallationConfig::DefaultGetEnv(const char* name) { return std::getenv(name); }

const char* InstallationConfig::BuildPackageId() { return SHEEP_PACKAGE_ID; }

std::string InstallationConfig::OverrideVariable(std::string_view key) {
    std::string variable = "SHEEP_";
    // The cast matters because std::toupper is undefined for negative values, which a plain char
    // may hold. Underscores pass through unchanged: "ca_bundle" becomes "SHEEP_CA_BUNDLE".
    for (char c : key) variable.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    return variable;
}

InstallationConfig::InstallationConfig(Runtime& runtime) : InstallationConfig(Load(runtime.config().dataDir)) {}

InstallationConfig& InstallationConfig::Of(Runtime& runtime) { return Service<InstallationConfig>(runtime); }

InstallationConfig* InstallationConfig::Current() { return CurrentService<InstallationConfig>(); }

// An empty dataDir skips the file but not the environment. The order is what gives variables the
// last word, even when the file was rejected.
InstallationConfig InstallationConfig::Load(const std::filesystem::path& dataDir, const char* (*getEnv)(const char*)) {
    InstallationConfig config;
    if (!dataDir.empty()) {
        ReadConfigFile(dataDir / kFileName, config);
    }
    for (const Key& key : kKeys) {
        // Only a null result counts as unset: a variable set to an empty string clears the value
        // from the file. The text is copied into the member at once, so nothing keeps a pointer
        // into the environment.
        if (const char* value = getEnv(OverrideVariable(key.name).c_str())) config.*(key.member) = value;
    }
    return config;
}

}  // namespace engine
