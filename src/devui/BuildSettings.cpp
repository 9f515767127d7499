/*
 * Loads the console's build settings from a local JSON file and holds them for the process. Get is
 * the usual entry: on first use it finds the path, calls ReadFile and stores the outcome, then
 * hands out the stored value. ReadFile reports a malformed file by throwing, and Get turns that
 * into a warning and default settings. Set and Reset act on the same stored value, so they decide
 * whether a later Get touches the file.
 */
#include "devui/BuildSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/Log.h"

namespace Tavro::DevelopmentUI {
namespace {

// An empty optional means "not loaded yet", which differs from loaded settings whose fields are
// all empty.
std::optional<DevUIBuildSettings>& Current() {
    static std::optional<DevUIBuildSettings> settings;
    return settings;
}

// Each pair of digits makes one byte, in either case: "0aF1" gives 0A F1. An empty text gives no
// bytes and is no error.
std::vector<std::uint8_t> ParseHex(const std::string& hex, const std::string& where) {
    if (hex.size() % 2 != 0) throw std::runtime_error(where + ": an even number of hex digits is expected");
    std::vector<std::uint8_t> bytes;
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::runtime_error(where + ": only hex digits are allowed");
    };
    for (std::size_t i = 0; i < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(digit(hex[i]) * 16 + digit(hex[i + 1])));
    return bytes;
}

}  // namespace

std::string BuildSettings::FilePath() {
    // A variable that is set but empty counts as not set.
    if (const char* path = std::getenv("CUBEHOOK_LOCAL_SETTINGS"); path != nullptr && *path != '\0') return path;
    return CUBEHOOK_LOCAL_SETTINGS_FILE;
}

std::optional<DevUIBuildSettings> BuildSettings::ReadFile(const std::string& path) {
    // Binary mode avoids newline translation, so the byte position in a parse error fits the file
    // on disk.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // Only a file that is absent counts as "no settings"; one that exists but cannot be opened
        // is an error.
        if (!std::filesystem::exists(path)) return std::nullopt;
        throw std::runtime_error("Cannot read build settings '" + path + "'");
    }
    std::ostringstream text;
    text << in.rdbuf();

    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // The parser's own text quotes the input around the error, which may be a secret: give the position only.
        throw std::runtime_error("Build settings '" + path + "': not valid JSON near byte " +
                                 std::to_string(error.byte));
    }
    DevUIBuildSettings settings;
    auto devui = doc.is_object() ? doc.find("devui") : doc.end();
    // A document without a "devui" object to look in, even one that is a plain array, is accepted
    // and gives the defaults.
    if (!doc.is_object() || devui == doc.end()) return settings;
    if (!devui->is_object()) throw std::runtime_error("Build settings '" + path + "': \"devui\" must be an object");

    // An absent key leaves the field at its default; a key of another type, null included, is an
    // error.
    auto readText = [&](const char* key, std::string& field) {
        auto it = devui->find(key);
        if (it == devui->end()) return;
        if (!it->is_string())
            throw std::runtime_error("Build settings '" + path + "': \"devui." + key + "\" must be a text");
        field = it->get<std::string>();
    };
    std::string saltHex;
    readText("accessPassPhrase", settings.accessPassPhrase);
    readText("accessSaltHex", saltHex);
    readText("accessHash", settings.accessHash);
    readText("ftpServer", settings.ftpServer);
    readText("ftpUserName", settings.ftpUserName);
    readText("ftpPassword", settings.ftpPassword);
    settings.accessSalt = ParseHex(saltHex, "Build settings '" + path + "': \"devui.accessSaltHex\"");
    if (auto it = devui->find("ftpUseTls"); it != devui->end()) {
        if (!it->is_boolean())
            throw std::runtime_error("Build settings '" + path + "': \"devui.ftpUseTls\" must be true or false");
        settings.ftpUseTls = it->get<bool>();
    }
    return settings;
}

// The reference points into the stored optional: Set changes what it shows, and Reset ends its
// life.
const DevUIBuildSettings& BuildSettings::Get() {
    auto& current = Current();
    if (!current) {
        const std::string path = FilePath();
        try {
            current = ReadFile(path).value_or(DevUIBuildSettings{});
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("[DevUI] ") + error.what());
            // The defaults are stored after a failure too, so the file is not read again and the
            // warning not repeated on each call until Reset.
            current = DevUIBuildSettings{};
        }
    }
    return *current;
}

void BuildSettings::Set(DevUIBuildSettings settings) { Current() = std::move(settings); }
void BuildSettings::Reset() { Current().reset(); }

}  // namespace Tavro::DevelopmentUI
