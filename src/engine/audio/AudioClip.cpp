/*
 * Builds sound clips from WAV files, JSON tone descriptions or ready samples. Load picks the
 * reader by file extension; LoadWav has SDL decode and convert the data, while FromToneJson checks
 * the description and computes the samples as wave times envelope times volume. Both end in
 * FromSamples, whose constructor call checks the frame layout. Failures are reported as
 * AudioError, including those that start in SDL or the JSON parser.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <numbers>
#include <optional>
#include <sstream>

#include "engine/audio/AudioError.h"

namespace Engine {
namespace {

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::string Lower(std::string text) {
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes; hence the cast to unsigned char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Owns the buffer that SDL_LoadWAV allocates, so it is freed on the throwing paths of LoadWav too.
// Copying is deleted because two owners would free the same memory twice.
struct WavBuffer {
    Uint8* data = nullptr;
    Uint32 length = 0;
    WavBuffer() = default;
    WavBuffer(const WavBuffer&) = delete;
    WavBuffer& operator=(const WavBuffer&) = delete;
    ~WavBuffer() { SDL_FreeWAV(data); }
};

// Attack, decay and release are in seconds and sustain is a level. The defaults give full level
// for the whole tone.
struct Envelope {
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
};

// Level of the envelope at time t of a tone lasting `duration`; the release ends exactly at the last sample.
float EnvelopeAt(const Envelope& env, float t, float duration) {
    const float releaseStart = duration - env.release;
    float level;
    // The strict comparisons also keep zero lengths from dividing by zero: with attack 0 this
    // branch is not taken for t from 0 up, and with decay 0 the next one is not reached.
    if (t < env.attack) level = t / env.attack;
    else if (t < env.attack + env.decay) level = 1.0f - (1.0f - env.sustain) * (t - env.attack) / env.decay;
    else level = env.sustain;
    // Release scales the level reached so far instead of replacing it. With duration 1, release
    // 0.2 and sustain 0.5, t = 0.9 gives 0.5 * 0.5 = 0.25. The max keeps the factor from going
    // negative if t passes the duration.
    if (env.release > 0.0f && t >= releaseStart) level *= std::max(0.0f, (duration - t) / env.release);
    return level;
}

// Returns a value from -1 to 1. Any shape name not matched here produces noise, which ignores the
// phase and advances noiseState; the caller must keep that state between samples and start it
// nonzero, since zero would stay zero.
float Wave(const std::string& shape, double phase, std::uint32_t& noiseState) {
    const double cycle = phase - std::floor(phase);  // 0..1
    if (shape == "sine") return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
    if (shape == "square") return cycle < 0.5 ? 1.0f : -1.0f;
    // Rises from -1 at cycle 0 to 1 at 0.5, then falls back: 0.25 and 0.75 both give 0.
    if (shape == "triangle") return static_cast<float>(cycle < 0.5 ? 4.0 * cycle - 1.0 : 3.0 - 4.0 * cycle);
    if (shape == "saw") return static_cast<float>(2.0 * cycle - 1.0);
    // xorshift32: deterministic noise without global random state
    noiseState ^= noiseState << 13;
    noiseState ^= noiseState >> 17;
    noiseState ^= noiseState << 5;
    return static_cast<float>(noiseState) / static_cast<float>(std::numeric_limits<std::uint32_t>::max()) * 2.0f -
           1.0f;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
    // Must come before the modulo below, which would divide by zero for 0 channels. The messages
    // use name_ because name has already been moved from.
    if (channels_ != 1 && channels_ != 2)
        throw AudioError("AudioClip '" + name_ + "': " + std::to_string(channels_) + " channels (1 or 2 expected)");
    if (sampleRate_ <= 0) throw AudioError("AudioClip '" + name_ + "': sample rate must be positive");
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0)
        throw AudioError("AudioClip '" + name_ + "': sample count is not a whole number of frames");
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> samples) {
    return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
    // Lowercased so that ".WAV" is accepted like ".wav".
    const std::string extension = Lower(std::filesystem::path(path).extension().string());
    if (extension == ".wav") return LoadWav(path);
    if (extension == ".json") {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw AudioError("Cannot open tone file '" + path + "'");
        std::ostringstream text;
        text << in.rdbuf();
        return FromToneJson(Stem(path), text.str(), path);
    }
    throw AudioError("Unknown audio file type '" + extension + "' of '" + path + "' (.wav or .json expected)");
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec format{};
    WavBuffer wav;
    if (SDL_LoadWAV(path.c_str(), &format, &wav.data, &wav.length) == nullptr)
        throw AudioError("Cannot read WAV file '" + path + "': " + SDL_GetError());

    // Mono stays mono; everything with more channels becomes stereo.
    const int channels = format.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt{};
    // The same rate is given for source and target, so only sample format and channel count change
    // here. The result is negative on error, 0 when no conversion is needed and positive when one
    // is.
    const int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS,
                                        static_cast<Uint8>(channels), format.freq);
    if (built < 0) throw AudioError("Cannot convert WAV file '" + path + "': " + SDL_GetError());

    // SDL converts in place and the data may grow on the way, for example from 16-bit to 32-bit
    // samples, so the buffer is sized by len_mult beforehand.
    std::vector<Uint8> buffer(static_cast<std::size_t>(wav.length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(buffer.data(), wav.data, wav.length);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(wav.length);
    if (built > 0 && SDL_ConvertAudio(&cvt) < 0)
        throw AudioError("Cannot convert WAV file '" + path + "': " + SDL_GetError());
    // len_cvt is filled in by SDL_ConvertAudio, so without a conversion the loaded length counts.
    const std::size_t bytes = built > 0 ? static_cast<std::size_t>(cvt.len_cvt) : wav.length;

    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(channels);
    // The integer division drops an incomplete last frame: 20 bytes of stereo at 8 bytes a frame
    // give 2 frames, or 4 samples. The constructor would reject a partial frame.
    std::vector<float> samples((bytes / frameBytes) * static_cast<std::size_t>(channels));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return FromSamples(Stem(path), format.freq, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromToneJson(std::string name, std::string_view json,
                                                         std::string_view source) {
    const std::string where(source);
    // Returns the error instead of throwing it, so the throw stays visible at each check.
    auto fail = [&](const std::string& field, const std::string& why) -> AudioError {
        return AudioError("Tone '" + where + "', field \"" + field + "\": " + why);
    };
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        throw AudioError("Tone '" + where + "': " + error.what());
    }
    if (!doc.is_object()) throw AudioError("Tone '" + where + "': an object is expected");

    // Reads one number: key is looked up in object, path names the field in messages. A missing
    // key yields the fallback, or an error when there is none; a key that is present with a wrong
    // type, null included, is an error even if a fallback exists.
    auto number = [&](const nlohmann::json& object, const std::string& key, const std::string& path,
                      std::optional<double> fallback) -> double {
        auto it = object.find(key);
        if (it == object.end()) {
            if (!fallback) throw fail(path, "missing");
            return *fallback;
        }
        if (!it->is_number() || !std::isfinite(it->get<double>())) throw fail(path, "a finite number is expected");
        return it->get<double>();
    };

    const double frequency = number(doc, "frequency", "frequency", std::nullopt);
    const double duration = number(doc, "duration", "duration", std::nullopt);
    const double volume = number(doc, "volume", "volume", 1.0);
    const double rate = number(doc, "sampleRate", "sampleRate", 44100.0);
    if (frequency <= 0.0) throw fail("frequency", "must be positive");
    // Tones are short effects; a cap keeps a typo from allocating gigabytes.
    if (duration <= 0.0 || duration > 30.0) throw fail("duration", "must be above 0 and at most 30 seconds");
    if (volume < 0.0 || volume > 1.0) throw fail("volume", "must be between 0 and 1");
    if (rate < 8000.0 || rate > 192000.0 || rate != std::floor(rate))
        throw fail("sampleRate", "must be a whole number from 8000 to 192000");

    std::string shape = "sine";
    if (auto it = doc.find("shape"); it != doc.end()) {
        if (!it->is_string()) throw fail("shape", "a text is expected");
        shape = it->get<std::string>();
        // Checked here because Wave would silently play an unknown name as noise.
        if (shape != "sine" && shape != "square" && shape != "triangle" && shape != "saw" && shape != "noise")
            throw fail("shape", "'" + shape + "' is not one of sine, square, triangle, saw, noise");
    }

    Envelope env;
    if (auto it = doc.find("envelope"); it != doc.end()) {
        if (!it->is_object()) throw fail("envelope", "an object is expected");
        env.attack = static_cast<float>(number(*it, "attack", "envelope.attack", 0.0));
        env.decay = static_cast<float>(number(*it, "decay", "envelope.decay", 0.0));
        env.sustain = static_cast<float>(number(*it, "sustain", "envelope.sustain", 1.0));
        env.release = static_cast<float>(number(*it, "release", "envelope.release", 0.0));
        for (auto [value, field] : {std::pair{env.attack, "attack"}, {env.decay, "decay"}, {env.release, "release"}})
            if (value < 0.0f) throw fail(std::string("envelope.") + field, "must not be negative");
        if (env.sustain < 0.0f || env.sustain > 1.0f) throw fail("envelope.sustain", "must be between 0 and 1");
        // The slack absorbs float rounding: attack 0.1 and release 0.1 as floats add up to
        // slightly more than a duration of 0.2, yet fit it exactly as written.
        if (env.attack + env.decay + env.release > duration + 1e-6)
            throw fail("envelope", "attack + decay + release exceed the duration");
    }

    const int sampleRate = static_cast<int>(rate);
    // Rounded, not truncated, so a product just below a whole number does not lose a frame; 0.2 s
    // at 44100 gives 8820.
    const auto frames = static_cast<std::size_t>(std::llround(duration * sampleRate));
    std::vector<float> samples(frames);
    // Local and fixed, so every call starts the same noise sequence.
    std::uint32_t noiseState = 0x9E3779B9u;
    for (std::size_t i = 0; i < frames; ++i) {
        // Computed from the index rather than summed up, so rounding errors do not build up over a
        // long tone.
        const double t = static_cast<double>(i) / sampleRate;
        // The phase counts cycles since the start: at 440 Hz and rate 44100, sample 441 is at t =
        // 0.01 and phase 4.4, which Wave reduces to 0.4 of a cycle.
        samples[i] = static_cast<float>(volume) * EnvelopeAt(env, static_cast<float>(t), static_cast<float>(duration)) *
                     Wave(shape, frequency * t, noiseState);
    }
    return FromSamples(std::move(name), sampleRate, 1, std::move(samples));
}

}  // namespace Engine
