#pragma once
// Forward declarations of the audio types.

#include <cstdint>

namespace Engine {

class AudioClip;
class Mixer;
class AudioDevice;
class Audio;
class AudioChannel;
class AudioSource;
class AudioError;
struct VoiceSettings;
struct PlayRecord;

/// Names one voice of the mixer; 0 is never a voice.
using VoiceId = std::uint64_t;

}  // namespace Engine
