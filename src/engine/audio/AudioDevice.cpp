/*
 * Plays a Mixer's output through SDL. The constructor starts SDL audio, opens the device, hands
 * the rate it got to the mixer and only then unpauses; from there SDL's thread pulls blocks
 * through Callback until the destructor closes the device.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioError.h"
#include "engine/audio/Mixer.h"

namespace Engine {

AudioDevice::AudioDevice(Mixer& mixer, int wantedRate) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioError(std::string("Cannot start SDL audio: ") + SDL_GetError());
    subsystem_ = true;

    SDL_AudioSpec wanted{};
    wanted.freq = wantedRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &AudioDevice::Callback;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // Format and channels stay fixed (SDL converts for the hardware); only the rate may follow the device.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        // The text is copied before the subsystem quits, as later SDL calls may overwrite it. The
        // quit is done here because a throwing constructor never runs the destructor.
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("Cannot open the audio device: " + error);
    }
    rate_ = obtained.freq;
    mixer_.SetOutputRate(rate_);
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    // SDL counts bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    const auto frames = static_cast<std::size_t>(length) / (2 * sizeof(float));
    device->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace Engine
