#pragma once
// DeviceId: the device's unique identifier, 128 random bits as 32 lower-case hex digits,
// made once and kept in its own file in the data directory (the settings store never
// holds it, so clearing the store keeps the identity).
//
//   const std::string& id = DeviceId::Of(runtime).Value();
//
// It identifies the player to servers: never write it to a log line.
#include <filesystem>
#include <string>

namespace engine {

class Runtime;

class DeviceId {
public:
    static constexpr const char* kFileName = "device_id";

    /// The runtime's service: read from (or made in) the runtime's data directory.
    explicit DeviceId(Runtime& runtime);
    /// The runtime's device id, made on first use.
    static DeviceId& Of(Runtime& runtime);
    /// The current runtime's device id, for a caller that holds no runtime; null without one.
    static DeviceId* Current();

    const std::string& Value() const { return _value; }

    /// Reads `dataDir`/device_id, or makes a new identifier and writes it there (atomically:
    /// a temp file renamed over the old one). A malformed file is replaced. Without a
    /// data directory, or when the file cannot be written, the identifier lasts this run.
    static std::string LoadOrCreate(const std::filesystem::path& dataDir);

private:
    std::string _value;
};

}  // namespace engine
