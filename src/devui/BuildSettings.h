#pragma once
// The console's secrets: settings of the build, kept outside the repository.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Tavro::DevelopmentUI {

/// The values a build supplies. Every field may be empty: the console then stays locked on a device and the
/// upload fields start empty.
struct DevUIBuildSettings {
    std::string accessPassPhrase;
    std::vector<std::uint8_t> accessSalt;
    std::string accessHash;  ///< Base64 of the transform of the right code
    std::string ftpServer;   ///< host or host:port
    std::string ftpUserName;
    std::string ftpPassword;
    bool ftpUseTls = false;  ///< explicit FTPS (AUTH TLS); the upload then fails rather than send in the clear

    /// All three access values are present.
    [[nodiscard]] bool HasAccessCheck() const noexcept {
        return !accessPassPhrase.empty() && !accessSalt.empty() && !accessHash.empty();
    }
};

/// Where the settings come from: the local JSON file named by $CUBEHOOK_LOCAL_SETTINGS, else local.settings.json
/// at the root of the source tree the build was made from (git ignores it). Its "devui" object holds
///   {"accessPassPhrase": "...", "accessSaltHex": "0011...", "accessHash": "...",
///    "ftpServer": "host:port", "ftpUserName": "...", "ftpPassword": "...", "ftpUseTls": false}
/// with every key optional. Main thread only.
///
/// A missing file gives empty settings. A file that cannot be parsed also gives empty settings (fail closed) and
/// a warning that names the file and the field or byte position, never a value.
class BuildSettings {
public:
    /// The settings, read from the file on first use.
    [[nodiscard]] static const DevUIBuildSettings& Get();
    /// Replaces the settings (tests and tools); later Get calls return these.
    static void Set(DevUIBuildSettings settings);
    /// Forgets the settings so the next Get reads the file again.
    static void Reset();

    /// Reads one file. Returns nothing when it does not exist; throws std::runtime_error naming the file and the
    /// field (never its value) when it is malformed.
    [[nodiscard]] static std::optional<DevUIBuildSettings> ReadFile(const std::string& path);
    [[nodiscard]] static std::string FilePath();
};

}  // namespace Tavro::DevelopmentUI
