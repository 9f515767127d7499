/*
 * Keeps a list of playing voices and sums them into one stereo buffer. Play appends a voice and
 * returns its id, the setters look the voice up by that id, and Mix moves each voice through its
 * clip and drops those that ended. Control calls and Mix meet on mutex_, which guards the list,
 * the rate, the master volume and the monitor. The mutex is not recursive, so the private helpers
 * expect it to be held and do not lock.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioError.h"

namespace Engine {
namespace {

// NaN needs its own test because std::clamp would hand it back, and a single NaN volume would
// spoil the whole sum.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
// Pitch 0 is allowed: the voice stays alive but its position stands still.
float ClampPitch(float pitch) { return std::isnan(pitch) ? 0.0f : std::clamp(pitch, 0.0f, 16.0f); }

}  // namespace

Mixer::Mixer(int outputRate) : outputRate_(outputRate) {
    if (outputRate <= 0) throw AudioError("Mixer: output rate must be positive");
}

int Mixer::OutputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

void Mixer::SetOutputRate(int outputRate) {
    if (outputRate <= 0) throw AudioError("Mixer: output rate must be positive");
    std::lock_guard lock(mutex_);
    outputRate_ = outputRate;
}

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) {
    if (!clip) return 0;
    std::lock_guard lock(mutex_);
    // Incrementing first makes the first id 1, which leaves 0 free to mean no voice.
    const VoiceId id = ++lastId_;
    voices_.push_back({id, std::move(clip), 0.0, Clamp01(settings.volume), ClampPitch(settings.pitch), settings.loop});
    return id;
}

// Call with mutex_ held. The pointer is good only until voices_ next changes, since adding or
// erasing can move the elements.
Mixer::Voice* Mixer::Find(VoiceId id) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const {
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::Stop(VoiceId id) {
    std::shared_ptr<const AudioClip> released;  // freed outside the lock
    std::lock_guard lock(mutex_);
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    if (it == voices_.end()) return;
    released = std::move(it->clip);
    voices_.erase(it);
}

void Mixer::StopAll() {
    // Declared before the lock and so destroyed after it: the clips are let go once the mutex is
    // free, and a costly release cannot hold up Mix.
    std::vector<Voice> released;
    std::lock_guard lock(mutex_);
    released.swap(voices_);
}

bool Mixer::IsPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

void Mixer::SetVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->volume = Clamp01(volume);
}

void Mixer::SetPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->pitch = ClampPitch(pitch);
}

void Mixer::SetLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = Find(id)) v->loop = loop;
}

std::size_t Mixer::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void Mixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = Clamp01(volume);
}

float Mixer::MasterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

bool Mixer::MixVoice(Voice& voice, float* out, std::size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const std::size_t count = clip.FrameCount();
    // An empty clip ends at its first mix even when looping; it also keeps a zero length away from
    // fmod.
    if (count == 0) return false;
    const float* data = clip.Samples().data();
    const bool stereo = clip.Channels() == 2;
    // Clip frames to advance per output frame. A 22050 Hz clip at pitch 1.5 on a 44100 Hz output
    // steps by 0.75.
    const double step = static_cast<double>(voice.pitch) * clip.SampleRate() / outputRate_;
    const auto length = static_cast<double>(count);

    for (std::size_t i = 0; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // Keeps the overshoot rather than restarting at 0, so the loop stays in time: position
            // 100.5 in a clip of 100 frames becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        // Linear interpolation toward the next frame; the next frame of the last one is the first when looping
        // and silence otherwise, so a loop has no click at its seam.
        const auto index = static_cast<std::size_t>(voice.position);
        const auto t = static_cast<float>(voice.position - static_cast<double>(index));
        const std::size_t next = index + 1 < count ? index + 1 : (voice.loop ? 0 : count);
        auto sample = [&](std::size_t frame, int channel) -> float {
            if (frame >= count) return 0.0f;
            return stereo ? data[frame * 2 + static_cast<std::size_t>(channel)] : data[frame];
        };
        for (int c = 0; c < 2; ++c) {
            const float a = sample(index, c);
            const float b = sample(next, c);
            out[i * 2 + static_cast<std::size_t>(c)] += voice.volume * (a + (b - a) * t);
        }
        voice.position += step;
    }
    // Reporting the end now, not at the next block, lets IsPlaying turn false as soon as the last
    // frame is mixed.
    return voice.loop || voice.position < length;
}

void Mixer::Mix(float* out, std::size_t frames) {
    // MixVoice adds to the buffer, so it has to start from silence; with no voices this is the
    // output.
    std::fill(out, out + frames * 2, 0.0f);
    std::vector<std::shared_ptr<const AudioClip>> released;
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (MixVoice(*it, out, frames)) {
            ++it;
        } else {
            // The clip moves to a list that outlives the lock, so erasing the voice frees no
            // samples while the mutex is held.
            released.push_back(std::move(it->clip));
            it = voices_.erase(it);
        }
    }
    // The peak is taken after master volume and clamping, so it describes what the device receives
    // and does not show how far the sum went over 1.
    float peak = monitor_.peak;
    for (std::size_t i = 0; i < frames * 2; ++i) {
        out[i] = std::clamp(out[i] * master_, -1.0f, 1.0f);
        peak = std::max(peak, std::fabs(out[i]));
    }
    monitor_.frames += frames;
    monitor_.peak = peak;
}

Mixer::Monitor Mixer::ReadMonitor() const {
    std::lock_guard lock(mutex_);
    return monitor_;
}

void Mixer::ResetMonitor() {
    std::lock_guard lock(mutex_);
    monitor_ = {};
}

}  // namespace Engine
