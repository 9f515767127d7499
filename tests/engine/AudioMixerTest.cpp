/*
 * Mixes small hand-made clips into a buffer without a device and checks the output sample by
 * sample. The mixer runs at 1000 Hz, as do most of the clips, so at pitch 1 one output frame reads
 * one clip frame. Voices advance only when Mix is called, which lets the tests stop exactly one
 * frame before a voice ends. Output is interleaved stereo, so frame k begins at index 2k.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"

namespace {

using Engine::AudioClip;
using Engine::Mixer;
using Engine::VoiceSettings;

// A mono ramp: frame i holds i / 1000, so an output sample tells which clip position it was read at.
std::shared_ptr<const AudioClip> Ramp(std::size_t frames, int rate = 1000) {
    std::vector<float> samples(frames);
    for (std::size_t i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / 1000.0f;
    return AudioClip::FromSamples("ramp", rate, 1, std::move(samples));
}

std::vector<float> Mix(Mixer& mixer, std::size_t frames) {
    // 99 lies far outside the range of mixed output, so a sample that was left untouched stands
    // out.
    std::vector<float> out(frames * 2, 99.0f);  // Mix must overwrite, not add to, the buffer
    mixer.Mix(out.data(), frames);
    return out;
}

TEST(AudioMixerTest, PitchResamplesAndDecidesWhenTheVoiceEnds) {
    struct Case {
        float pitch;
        int clipRate;
        // The step is pitch * clip rate / mixer rate, and the voice ends after 300 / step frames:
        // 200 at a step of 1.5, 600 at 0.5.
        double step;  // clip frames per output frame
        std::size_t framesUntilEnd;
    };
    const Case cases[] = {
        {1.0f, 1000, 1.0, 300}, {1.5f, 1000, 1.5, 200}, {0.5f, 1000, 0.5, 600}, {1.0f, 500, 0.5, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << ", clip rate " << c.clipRate);
        Mixer mixer(1000);
        const auto id = mixer.Play(Ramp(300, c.clipRate), {.volume = 1.0f, .pitch = c.pitch, .loop = false});
        const auto out = Mix(mixer, 10);
        for (std::size_t k = 0; k < 10; ++k) {
            // Since the ramp is linear, positions between two frames have exact values too: at a
            // step of 0.5, frame 1 reads position 0.5 and gives 0.0005.
            const auto expected = static_cast<float>(c.step * static_cast<double>(k) / 1000.0);
            EXPECT_NEAR(out[k * 2], expected, 1e-6f) << "frame " << k;
            EXPECT_EQ(out[k * 2], out[k * 2 + 1]) << "a mono clip feeds both channels";
        }
        (void)Mix(mixer, c.framesUntilEnd - 11);
        // 10 + (framesUntilEnd - 11) frames are mixed by now, one less than the voice lasts; the
        // next frame must end it.
        EXPECT_TRUE(mixer.IsPlaying(id));
        (void)Mix(mixer, 1);
        EXPECT_FALSE(mixer.IsPlaying(id));
    }
}

TEST(AudioMixerTest, VoicesSumAndMasterVolumeScalesEveryOne) {
    auto one = AudioClip::FromSamples("one", 1000, 1, std::vector<float>(100, 0.25f));
    struct Case {
        float master;
        float expected;
    };
    // Voices at pitch 1 (volume 1) and 1.5 (volume 0.5) of a constant clip: 0.25 + 0.125 before the master.
    for (const Case& c : {Case{1.0f, 0.375f}, Case{0.5f, 0.1875f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.master);
        Mixer mixer(1000);
        (void)mixer.Play(one, {.volume = 1.0f, .pitch = 1.0f, .loop = false});
        (void)mixer.Play(one, {.volume = 0.5f, .pitch = 1.5f, .loop = false});
        mixer.SetMasterVolume(c.master);
        // In 50 frames the faster voice reads 75 of its 100 clip frames, so both voices sound
        // throughout and the sum stays constant.
        for (float sample : Mix(mixer, 50)) EXPECT_FLOAT_EQ(sample, c.expected);
        EXPECT_EQ(mixer.ReadMonitor().peak, c.expected);
    }
}

TEST(AudioMixerTest, SumIsClampedAndOutOfRangeSettingsAreClamped) {
    auto loud = AudioClip::FromSamples("loud", 1000, 1, std::vector<float>(10, 0.8f));
    Mixer mixer(1000);
    (void)mixer.Play(loud, {.volume = 5.0f});
    (void)mixer.Play(loud, {});
    mixer.SetMasterVolume(3.0f);
    EXPECT_EQ(mixer.MasterVolume(), 1.0f);
    // Both voices play at 0.8, which sums to 1.6 and is cut to 1.
    EXPECT_EQ(Mix(mixer, 1)[0], 1.0f);
    // NaN fails every comparison, so an ordinary range check could let it through; it has to end
    // up as silence.
    mixer.SetMasterVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(mixer.MasterVolume(), 0.0f);
}

TEST(AudioMixerTest, LoopWrapsWithoutEndingAndStopEndsAtOnce) {
    Mixer mixer(1000);
    const auto id = mixer.Play(Ramp(4), {.loop = true});
    // Nine frames are two full passes of the 4-frame clip plus one frame, so the voice is left at
    // position 1.
    const auto out = Mix(mixer, 9);
    const float expected[] = {0.0f, 0.001f, 0.002f, 0.003f, 0.0f, 0.001f, 0.002f, 0.003f, 0.0f};
    for (std::size_t k = 0; k < 9; ++k) EXPECT_FLOAT_EQ(out[k * 2], expected[k]) << k;
    EXPECT_TRUE(mixer.IsPlaying(id));

    // Three frames remain in the current pass, so mixing four must reach the end.
    mixer.SetLoop(id, false);
    (void)Mix(mixer, 4);
    EXPECT_FALSE(mixer.IsPlaying(id)) << "a loop switched off ends at the clip's end";

    const auto other = mixer.Play(Ramp(4), {.loop = true});
    EXPECT_GT(other, id) << "ids are never reused";
    mixer.Stop(other);
    EXPECT_FALSE(mixer.IsPlaying(other));
    // With no voice left, Mix still has to write zeros over the buffer.
    for (float sample : Mix(mixer, 4)) EXPECT_EQ(sample, 0.0f);
}

TEST(AudioMixerTest, ChangesWhilePlayingApplyFromTheNextMix) {
    Mixer mixer(1000);
    const auto id = mixer.Play(AudioClip::FromSamples("c", 1000, 2, {0.5f, -0.5f, 0.5f, -0.5f}), {});
    // The clip has only two frames: this call uses the first at full volume and the next call the
    // second at half.
    auto out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(out[1], -0.5f) << "stereo clips keep their channels";
    mixer.SetVolume(id, 0.5f);
    out = Mix(mixer, 1);
    EXPECT_EQ(out[0], 0.25f);
    EXPECT_EQ(out[1], -0.25f);

    // Unknown ids and null clips are ignored.
    mixer.SetPitch(12345, 2.0f);
    mixer.Stop(12345);
    // Id 0 stands for nothing played.
    EXPECT_EQ(mixer.Play(nullptr, {}), 0u);
}

}  // namespace
