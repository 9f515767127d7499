#pragma once
// Shared by the game suites: the component types registered once, and a log recorder.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Log.h"

namespace GameTest {

/// Registers the framework's, the bridge's and the game's component types (once per binary).
void RegisterTypes();

/// Records the error lines logged while it lives.
class ErrorLog {
public:
    ErrorLog();
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

    std::vector<std::string> lines;

private:
    std::uint64_t token_ = 0;
};

}  // namespace GameTest
