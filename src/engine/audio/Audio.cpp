#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/Player.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {
namespace {

// The rate asked of the device, and the rate of the headless mix.
constexpr int kOutputRate = 48000;

struct State {
    Mixer mixer{kOutputRate};
    std::unique_ptr<AudioDevice> device;  // declared after the mixer: closed first
    AudioMode mode = AudioMode::Headless;
    std::vector<PlayRecord> records;
    std::vector<float> scratch;
    double pendingFrames = 0.0;
};

State& GetState() {
    static State state;
    return state;
}

}  // namespace

void Audio::Init(AudioMode mode) {
    State& s = GetState();
    s.device.reset();
    s.mixer.StopAll();
    s.mode = AudioMode::Headless;
    s.mixer.SetOutputRate(kOutputRate);
    if (mode == AudioMode::Device) {
        s.device = std::make_unique<AudioDevice>(s.mixer, kOutputRate);
        s.mode = AudioMode::Device;
    }
}

void Audio::Shutdown() {
    State& s = GetState();
    s.device.reset();
    s.mixer.StopAll();
    s.mixer.SetOutputRate(kOutputRate);
    s.mixer.SetMasterVolume(1.0f);
    s.mixer.ResetMonitor();
    s.mode = AudioMode::Headless;
    s.pendingFrames = 0.0;
    s.records.clear();
}

AudioMode Audio::Mode() { return GetState().mode; }

void Audio::SetMasterVolume(float volume) { GetState().mixer.SetMasterVolume(volume); }
float Audio::MasterVolume() { return GetState().mixer.MasterVolume(); }

VoiceId Audio::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    State& s = GetState();
    if (!clip) return 0;
    if (s.mode == AudioMode::Headless)
        s.records.push_back({Time::FrameCount(), clip->Name(), settings.pitch, settings.volume});
    return s.mixer.Play(std::move(clip), settings);
}

void Audio::Stop(VoiceId id) { GetState().mixer.Stop(id); }
void Audio::StopAll() { GetState().mixer.StopAll(); }
bool Audio::IsPlaying(VoiceId id) { return GetState().mixer.IsPlaying(id); }
void Audio::SetVolume(VoiceId id, float volume) { GetState().mixer.SetVolume(id, volume); }
void Audio::SetPitch(VoiceId id, float pitch) { GetState().mixer.SetPitch(id, pitch); }
void Audio::SetLoop(VoiceId id, bool loop) { GetState().mixer.SetLoop(id, loop); }

void Audio::Advance(float seconds) {
    State& s = GetState();
    if (s.mode != AudioMode::Headless || !(seconds > 0.0f) || s.mixer.VoiceCount() == 0) return;
    // The fraction of a frame left over is carried, so 64 steps of 1/64 s advance exactly one second.
    s.pendingFrames += static_cast<double>(seconds) * s.mixer.OutputRate();
    auto frames = static_cast<std::size_t>(s.pendingFrames);
    s.pendingFrames -= static_cast<double>(frames);
    constexpr std::size_t kChunk = 4096;  // bounds the scratch buffer for long frames
    s.scratch.resize(kChunk * 2);
    while (frames > 0 && s.mixer.VoiceCount() > 0) {
        const std::size_t n = std::min(frames, kChunk);
        s.mixer.Mix(s.scratch.data(), n);
        frames -= n;
    }
}

const std::vector<PlayRecord>& Audio::PlayedSounds() { return GetState().records; }
void Audio::ClearPlayedSounds() { GetState().records.clear(); }
Mixer& Audio::GetMixer() { return GetState().mixer; }

// Each boot (a test host's included) starts with no voices and no records, and headless voices advance with the
// frame's unscaled time after drawing, so they end when their clips do.
ENGINE_STARTUP_HOOK(StartupStage::Earliest, -1000, [] {
    Audio::StopAll();
    Audio::ClearPlayedSounds();
    Player::AddPhaseHook(FramePhase::Render, 1000, [] { Audio::Advance(Time::UnscaledDelta()); });
});

}  // namespace Engine
