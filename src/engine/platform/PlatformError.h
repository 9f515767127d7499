#pragma once
// The failure of a platform call (SDL, OpenGL, a file the backend writes).

#include <stdexcept>
#include <string>

namespace Engine {

/// Thrown by the backend's wrappers; what() names the call that failed and the platform's own reason.
class PlatformError : public std::runtime_error {
public:
    explicit PlatformError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
