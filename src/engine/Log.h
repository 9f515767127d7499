#pragma once
// The engine log: one process-wide line sink for game code, services and the engine itself.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace Engine {

enum class LogType { Info, Warning, Error, Exception };

/// Process-wide log. Every call is thread-safe. Each line goes to stderr (unless switched off) and to every
/// subscriber, synchronously, on the thread that logged it.
///
/// Subscribers run without any lock held: a subscriber may log, subscribe or unsubscribe from inside its call.
/// Each line is delivered to the subscribers registered when the line started; a subscriber removed while a line
/// is being delivered on another thread may still receive that one line. A subscriber that throws is isolated:
/// the failure is written to stderr, the other subscribers still get the line and the caller never sees it.
class Log {
public:
    /// Called with the line text, a stack trace text and the line's kind. The stack trace is empty: this engine
    /// captures none, so consumers must not rely on it.
    using Subscriber = std::function<void(const std::string& message, const std::string& stackTrace, LogType type)>;

    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    /// Logs "<exception type>: <what()>" as an exception line.
    static void Exception(const std::exception& error);
    /// Logs an exception line with the given text (for failures that are not C++ exceptions).
    static void Exception(std::string_view message);

    static void Write(LogType type, std::string_view message);

    /// Registers a subscriber; the returned id (never 0) removes it again.
    [[nodiscard]] static std::uint64_t Subscribe(Subscriber subscriber);
    /// Removes a subscriber; an unknown id does nothing.
    static void Unsubscribe(std::uint64_t id);

    /// Switches the stderr copy of every line on or off (on by default; test hosts switch it off).
    static void SetStderrEnabled(bool enabled);
    [[nodiscard]] static bool IsStderrEnabled();

    /// The text of an exception as logged: its demangled dynamic type name, ": ", and what().
    [[nodiscard]] static std::string DescribeException(const std::exception& error);
};

}  // namespace Engine
