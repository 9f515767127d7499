#pragma once
// The one owner of the SDL audio subsystem and of the opened output device.

#include <cstdint>

#include "engine/audio/Fwd.h"

namespace Engine {

/// Opens the default output device (stereo float) and feeds it from a Mixer on SDL's audio thread.
///
/// Construction initialises SDL's audio subsystem and opens the device; destruction closes the device (which
/// waits for a running callback to return) and releases the subsystem, so the mixer must outlive the device.
/// Fails with an AudioError carrying SDL's error text. Not copyable, not movable: the callback holds `this`.
class AudioDevice {
public:
    AudioDevice(Mixer& mixer, int wantedRate);
    ~AudioDevice();

    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// The rate the device opened at (it may differ from the wanted one).
    [[nodiscard]] int Rate() const noexcept { return rate_; }

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int rate_ = 0;
    bool subsystem_ = false;
};

}  // namespace Engine
