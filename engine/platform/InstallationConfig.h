#pragma once
// InstallationConfig: the settings of one installation that are not the player's:
// analytics endpoints and keys, the request salt, the package id, the licence page and
// the CA bundle for TLS. Read from `config.json` in the data directory; each key can be
// overridden by the environment variable SHEEP_ + the key in upper case
// (SHEEP_REQUEST_SALT). The built-in defaults are empty, so nothing is sent anywhere;
// only the package id has one, fixed for the build (CMake option SHEEP_PACKAGE_ID).
//
//   const auto& config = InstallationConfig::Of(runtime);
//   if (!config.appmetricaEndpoint.empty()) ...
//
// Keys and the salt are secrets: never log, print or store them anywhere else.
#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class Runtime;

class InstallationConfig {
public:
    static constexpr const char* kFileName = "config.json";

    InstallationConfig() = default;
    /// The runtime's service: loaded from the runtime's data directory and the environment.
    explicit InstallationConfig(Runtime& runtime);
    /// The runtime's installation config, made on first use.
    static InstallationConfig& Of(Runtime& runtime);
    /// The current runtime's installation config, for a caller that holds no runtime; null without one.
    static InstallationConfig* Current();

    /// Reads `dataDir`/config.json (when `dataDir` is set and the file exists), then the
    /// environment. A file that is not valid is reported (file and field, never a value)
    /// and ignored as a whole, so a half-read file never mixes with the defaults.
    static InstallationConfig Load(const std::filesystem::path& dataDir,
                                   const char* (*getEnv)(const char*) = DefaultGetEnv);
    /// The settings in the text of the config file `path` already read, without the
    /// environment's; a failure names the file, the byte and the key, never a value.
    static Result<InstallationConfig> Read(std::string_view text, const std::filesystem::path& path);

    std::string appmetricaEndpoint;
    std::string appmetricaKey;
    std::string appsflyerEndpoint;
    std::string appsflyerDevKey;
    std::string requestSalt;
    std::string packageId = BuildPackageId();
    std::string agreementUrl;
    std::string caBundle;  ///< path of a PEM bundle for TLS; empty: the system's

    /// The package id fixed for this build.
    static const char* BuildPackageId();
    /// The environment variable that overrides `key`: SHEEP_ + the key in upper case.
    static std::string OverrideVariable(std::string_view key);

private:
    static const char* DefaultGetEnv(const char* name);
};

}  // namespace engine
