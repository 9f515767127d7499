#include "devui/Logger.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "devui/BuildSettings.h"
#include "devui/DevUIAccess.h"
#include "devui/FtpUpload.h"
#include "engine/Application.h"
#include "engine/Device.h"
#include "engine/StartupHooks.h"

namespace Tavro::DevelopmentUI {
namespace {

namespace fs = std::filesystem;

struct State {
    std::mutex fileLock;
    std::atomic<bool> pause{false};
    std::atomic<bool> initialized{false};
    // Written by Init before the subscription exists and read by logging threads after it: the log's own
    // subscribe lock orders the two.
    std::string folder;
    std::string file;
    std::uint64_t subscription = 0;
    std::function<std::tm()> clock;
};

State& GetState() {
    static State state;
    return state;
}

std::string FolderFor(const std::string& dataPath) { return (fs::path(dataPath) / "TavroGames" / "Logs").string(); }

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

std::string Clean(std::string_view part) {
    std::string out;
    for (std::size_t i = 0; i < part.size();) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (IsPlainFileNameChar(part[i])) {
            out.push_back(part[i]);
            ++i;
            continue;
        }
        out.push_back('_');
        ++i;
        // The continuation bytes of a multi-byte character go with its lead byte.
        if (c >= 0xC0)
            while (i < part.size() && (static_cast<unsigned char>(part[i]) & 0xC0u) == 0x80u) ++i;
    }
    return out.empty() ? "_" : out;
}

}  // namespace

std::string Logger::LogFolderPath() {
    State& s = GetState();
    return s.folder.empty() ? FolderFor(Engine::Application::DataPath()) : s.folder;
}

std::string Logger::LogFilePath() { return (fs::path(LogFolderPath()) / "log.txt").string(); }

bool Logger::IsInitialized() noexcept { return GetState().initialized.load(); }
bool Logger::IsPaused() noexcept { return GetState().pause.load(); }

std::unique_lock<std::mutex> Logger::LockFile() { return std::unique_lock(GetState().fileLock); }

void Logger::Init() {
    State& s = GetState();
    if (!DevUIAccess::LoggedIn() || s.initialized) return;
    const std::string folder = FolderFor(Engine::Application::DataPath());
    try {
        fs::create_directories(folder);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[Logger] Cannot create the log folder: ") + error.what());
        return;
    }
    s.folder = folder;
    s.file = (fs::path(folder) / "log.txt").string();
    s.subscription = Engine::Log::Subscribe(
        [](const std::string& message, const std::string& stackTrace, Engine::LogType type) {
            // Runs on the logging thread: a failure goes to stderr only, since logging it would come back here.
            try {
                OnLogMessageReceived(message, stackTrace, type);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "[Logger] append failed: %s\n", error.what());
            } catch (...) {
                std::fprintf(stderr, "[Logger] append failed\n");
            }
        });
    s.initialized = true;
    Engine::Log::Info("[Logger] Init");
}

void Logger::OnLogMessageReceived(const std::string& condition, const std::string& stacktrace, Engine::LogType) {
    State& s = GetState();
    if (s.pause) return;
    // Logging threads only read the paths Init stored before subscribing; the data folder itself is main-thread
    // state. The fallback serves direct calls before Init.
    const std::string folder = s.folder.empty() ? LogFolderPath() : s.folder;
    const std::string file = s.file.empty() ? (fs::path(folder) / "log.txt").string() : s.file;
    std::error_code ignored;

    std::string text;
    text.reserve(condition.size() + 1 + stacktrace.size());
    text.append(condition).append("\n").append(stacktrace);
    bool ok;
    {
        std::lock_guard lock(s.fileLock);
        std::ofstream out(file, std::ios::binary | std::ios::app);
        if (!out.is_open()) {
            // The folder comes back after a reset of all data. Made under the lock only, so a reset that holds
            // the lock never sees a folder appear while it deletes.
            fs::create_directories(folder, ignored);
            out.open(file, std::ios::binary | std::ios::app);
        }
        ok = static_cast<bool>(out.write(text.data(), static_cast<std::streamsize>(text.size())));
        out.close();
        ok = ok && !out.fail();
    }
    if (!ok) throw std::runtime_error("Cannot append to '" + file + "'");
}

std::string Logger::RemoteFileName(std::string_view deviceName, std::string_view deviceModel,
                                   const std::tm& localTime) {
    return fmt::format("{}_{}_{:02}-{:02}_{:02}-{:02}.txt", Clean(deviceName), Clean(deviceModel), localTime.tm_mday,
                       localTime.tm_mon + 1, localTime.tm_hour, localTime.tm_min);
}

std::string Logger::UploadLogFileFTP(const std::string& server, const std::string& username,
                                     const std::string& password) {
    State& s = GetState();
    s.pause = true;
    std::string name;
    try {
        const std::tm now = s.clock ? s.clock() : LocalNow();
        name = RemoteFileName(Engine::Device::DeviceName(), Engine::Device::DeviceModel(), now);
        Upload(LogFilePath(), name, server, username, password);
    } catch (...) {
        s.pause = false;
        throw;
    }
    s.pause = false;
    return name;
}

void Logger::Upload(const std::string& localFilePath, const std::string& targetFilePath, const std::string& server,
                    const std::string& username, const std::string& password) {
    std::string snapshot;
    {
        // A copy taken under the lock is one consistent size: an append cannot grow the file mid-transfer.
        std::lock_guard lock(GetState().fileLock);
        std::ifstream in(localFilePath, std::ios::binary);
        if (!in) throw UploadError("FTP upload failed: the log file '" + localFilePath + "' does not exist");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        snapshot = std::move(bytes).str();
    }
    FtpTarget target;
    target.server = server;
    target.userName = username;
    target.password = password;
    target.useTls = BuildSettings::Get().ftpUseTls;
    FtpUpload(snapshot, targetFilePath, target);
}

void Logger::SetClockForTests(std::function<std::tm()> clock) { GetState().clock = std::move(clock); }

void Logger::ResetForTests() {
    State& s = GetState();
    if (s.subscription != 0) Engine::Log::Unsubscribe(s.subscription);
    std::lock_guard lock(s.fileLock);
    s.subscription = 0;
    s.initialized = false;
    s.pause = false;
    s.folder.clear();
    s.file.clear();
    s.clock = nullptr;
}

// A run has one boot, so this starts the writer once per run; each test host boots again with its own data folder,
// and the writer follows it there instead of appending to the previous host's.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, [] {
    Logger::ResetForTests();
    Logger::Init();
});

}  // namespace Tavro::DevelopmentUI
