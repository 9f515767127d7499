#pragma once
// The process-wide audio service: one mixer, played through SDL in the window modes, recorded when headless.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Fwd.h"
#include "engine/audio/Mixer.h"

namespace Engine {

enum class AudioMode {
    Headless,  ///< no device: voices advance with Advance() and every play is recorded
    Device,    ///< SDL's output device pulls the mix on its own thread
};

/// One play as recorded in headless mode.
struct PlayRecord {
    std::int64_t frame;  ///< Time::FrameCount() when it started
    std::string clip;    ///< the clip's name
    float pitch;
    float volume;
};

/// Audio for game code. Main thread only (the mixer itself is shared with the audio thread safely).
///
/// Starts in headless mode, so audio calls work before and without Init. Voice calls with an unknown or finished
/// voice id do nothing; a null clip plays nothing and returns 0. Each player boot stops every voice and clears
/// the records. Close the device (Shutdown) before SDL_Quit.
class Audio {
public:
    /// Switches mode. Device opens SDL's default output (SDL_AUDIODRIVER picks the driver; "dummy" needs no sound
    /// card) and fails with an AudioError, staying headless, when none opens. Stops every voice.
    static void Init(AudioMode mode);
    /// Closes the device, stops every voice, forgets the records and restores master volume 1 and headless mode.
    static void Shutdown();
    [[nodiscard]] static AudioMode Mode();

    static void SetMasterVolume(float volume);
    [[nodiscard]] static float MasterVolume();

    [[nodiscard]] static VoiceId Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings = {});
    static void Stop(VoiceId id);
    static void StopAll();
    [[nodiscard]] static bool IsPlaying(VoiceId id);
    static void SetVolume(VoiceId id, float volume);
    static void SetPitch(VoiceId id, float pitch);
    static void SetLoop(VoiceId id, bool loop);

    /// Headless: mixes `seconds` of output into nothing, so voices end when their clip does. Device mode: nothing.
    /// Every player boot registers a frame hook that calls it with the frame's unscaled time.
    static void Advance(float seconds);

    /// Headless plays so far, oldest first.
    [[nodiscard]] static const std::vector<PlayRecord>& PlayedSounds();
    static void ClearPlayedSounds();

    /// The mixer behind the service; valid until the end of the process.
    [[nodiscard]] static Mixer& GetMixer();
};

}  // namespace Engine
