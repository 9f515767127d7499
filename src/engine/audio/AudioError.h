#pragma once
// The one failure type of the audio layer.

#include <stdexcept>
#include <string>

namespace Engine {

/// A clip that cannot be read or synthesized, or an audio device that cannot be opened. The text names the file
/// (and field) or carries the platform's own error text.
class AudioError : public std::runtime_error {
public:
    explicit AudioError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine
