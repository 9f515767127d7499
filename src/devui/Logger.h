#pragma once
// The developer log file: every engine log line appended to a file once the console is unlocked, and its upload.

#include <atomic>
#include <ctime>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/Log.h"

namespace Tavro::DevelopmentUI {

/// Appends each engine log message (message, "\n", stack trace, nothing else) to
/// <DataPath>/TavroGames/Logs/log.txt, from whichever thread logged it, and uploads that file by FTP.
///
/// Threads: appends from any thread are serialised by one lock, so records never interleave. Everything else is
/// main thread only. While an upload runs (the pause flag is set) incoming messages are dropped.
class Logger {
public:
    /// Starts the writer once per run (an earliest start-up hook of every player boot calls it): nothing on a
    /// device whose console was never unlocked; otherwise creates the log folder, subscribes to the engine log and
    /// logs "[Logger] Init" as the first record. `initialized` is set only when the folder and the subscription
    /// succeeded, so a failed start can be retried; the failure is logged, never thrown.
    static void Init();

    /// Appends one record (creating the folder and the file when missing). The message kind is not used; a paused
    /// writer drops the message. An append failure throws std::runtime_error after the lock is released, so later
    /// messages are tried again.
    static void OnLogMessageReceived(const std::string& condition, const std::string& stacktrace,
                                     Engine::LogType type);

    /// Uploads the log file as "<device>_<model>_<dd-MM_HH-mm>.txt" with the current local time (the device name
    /// and model cleaned, see RemoteFileName) and returns that name. Pauses the writer for the upload, also when
    /// it fails; a failure is then thrown (UploadError) and logging goes on.
    [[nodiscard]] static std::string UploadLogFileFTP(const std::string& server, const std::string& username,
                                                      const std::string& password);

    /// Uploads a snapshot of `localFilePath`, copied under the file lock with its exact size, as `targetFilePath`
    /// in the FTP user's login folder. Uses FTPS when the build settings ask for it. Throws UploadError, also
    /// when the file is missing.
    static void Upload(const std::string& localFilePath, const std::string& targetFilePath, const std::string& server,
                       const std::string& username, const std::string& password);

    /// "{device}_{model}_{dd-MM_HH-mm}.txt". Name and model keep letters, digits, '.', '_' and '-'; every other
    /// character (one per UTF-8 sequence) becomes '_', and an empty one becomes "_", so the name is one plain file
    /// in the login folder.
    [[nodiscard]] static std::string RemoteFileName(std::string_view deviceName, std::string_view deviceModel,
                                                    const std::tm& localTime);

    [[nodiscard]] static std::string LogFolderPath();
    [[nodiscard]] static std::string LogFilePath();
    [[nodiscard]] static bool IsInitialized() noexcept;
    [[nodiscard]] static bool IsPaused() noexcept;

    /// Holds the append lock for as long as the returned lock lives: deleting the save folder under it keeps a
    /// concurrent append from failing half done. Never log while holding it.
    [[nodiscard]] static std::unique_lock<std::mutex> LockFile();

    /// Replaces the clock that names uploads (tests); an empty function restores the local time.
    static void SetClockForTests(std::function<std::tm()> clock);
    /// Unsubscribes and forgets the run's state, so a test can start the writer again.
    static void ResetForTests();
};

}  // namespace Tavro::DevelopmentUI
