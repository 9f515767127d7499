/*
 * Plays sounds through the static Audio service in both of its modes and through AudioChannel on
 * top of it. In device mode SDL's thread does the mixing, so those tests poll the mixer's monitor
 * or a voice until a deadline. In headless mode nothing moves until Advance is called, and each
 * play is recorded with the frame number from the engine clock. Both the service and the clock are
 * shared by the whole process, which is why TearDown shuts one down and resets the other after
 * each test.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "engine/Time.h"
#include "engine/audio/AudioChannel.h"
#include "engine/audio/AudioClip.h"

namespace {

using Engine::Audio;
using Engine::AudioClip;
using Engine::AudioMode;

class AudioServiceTest : public ::testing::Test {
protected:
    // CTest's environment does not always reach the binary (and a direct run has none): without a driver choice
    // SDL would try a real sound card.
    void SetUp() override { setenv("SDL_AUDIODRIVER", "dummy", 0); }
    void TearDown() override {
        Audio::Shutdown();
        Engine::detail::Clock() = {};
    }

    // A square wave at volume 0.5 has a steady level, so the peaks the tests look for are easy to
    // predict. The name serves as both clip name and source name.
    static std::shared_ptr<const AudioClip> Beep(const char* name, double duration) {
        const std::string json =
            R"({"frequency": 440, "shape": "square", "volume": 0.5, "duration": )" + std::to_string(duration) + "}";
        return AudioClip::FromToneJson(name, json, name);
    }

    // The device mixes on SDL's thread: wait (bounded) until it has produced at least `frames` more frames.
    static bool WaitForMixedFrames(std::uint64_t frames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // The count is compared as it stands, so callers must call ResetMonitor first; otherwise
        // frames mixed earlier would satisfy the wait at once.
        while (Audio::GetMixer().ReadMonitor().frames < frames) {
            // Gives up with false, so a device that never mixes fails the caller's assertion
            // instead of hanging the run.
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
};

TEST_F(AudioServiceTest, DummyDeviceMixesTwoPitchesAndMasterVolumeZeroSilencesBoth) {
    ASSERT_NO_THROW(Audio::Init(AudioMode::Device));
    ASSERT_EQ(Audio::Mode(), AudioMode::Device);
    auto clip = Beep("beep", 1.0);
    // Both voices loop because the clip lasts only 1 s and must still be playing after the waits,
    // however slow the machine is.
    const auto a = Audio::Play(clip, {.volume = 1.0f, .pitch = 1.0f, .loop = true});
    const auto b = Audio::Play(clip, {.volume = 1.0f, .pitch = 1.5f, .loop = true});
    Audio::GetMixer().ResetMonitor();
    ASSERT_TRUE(WaitForMixedFrames(4096));
    // One voice alone reaches 0.5, so anything above 0.4 shows that sound was really mixed.
    EXPECT_GT(Audio::GetMixer().ReadMonitor().peak, 0.4f);
    EXPECT_TRUE(Audio::IsPlaying(a));
    EXPECT_TRUE(Audio::IsPlaying(b));
    EXPECT_TRUE(Audio::PlayedSounds().empty()) << "only headless records";

    // The volume changes before the monitor is reset, so the loud frames mixed so far cannot count
    // towards the new peak.
    Audio::SetMasterVolume(0.0f);
    Audio::GetMixer().ResetMonitor();
    ASSERT_TRUE(WaitForMixedFrames(4096));
    EXPECT_EQ(Audio::GetMixer().ReadMonitor().peak, 0.0f);
    EXPECT_TRUE(Audio::IsPlaying(a)) << "silenced voices keep playing";
}

TEST_F(AudioServiceTest, DeviceEndsAOneShotByItself) {
    Audio::Init(AudioMode::Device);
    const auto id = Audio::Play(Beep("tick", 0.02));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (Audio::IsPlaying(id) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // The loop also ends at the deadline, so this check tells a finished voice from a timeout.
    EXPECT_FALSE(Audio::IsPlaying(id));
}

TEST_F(AudioServiceTest, HeadlessRecordsEachPlayAndEndsVoicesAsFramesPass) {
    Audio::Init(AudioMode::Headless);
    // No game loop runs here, so the frame number is set by hand to see it arrive in the records.
    Engine::detail::Clock().frameCount = 7;
    const auto a = Audio::Play(Beep("jump", 0.5), {.volume = 0.8f, .pitch = 1.0f});
    Engine::detail::Clock().frameCount = 8;
    const auto b = Audio::Play(Beep("land", 0.5), {.volume = 0.3f, .pitch = 1.5f});
    // A null clip gives id 0 and leaves no record, as the count of 2 below confirms.
    EXPECT_EQ(Audio::Play(nullptr), 0u);

    const auto& played = Audio::PlayedSounds();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].frame, 7);
    EXPECT_EQ(played[0].clip, "jump");
    EXPECT_EQ(played[0].pitch, 1.0f);
    EXPECT_EQ(played[0].volume, 0.8f);
    EXPECT_EQ(played[1].frame, 8);
    EXPECT_EQ(played[1].clip, "land");
    EXPECT_EQ(played[1].pitch, 1.5f);
    EXPECT_EQ(played[1].volume, 0.3f);

    // At pitch 1.5 a 0.5 s clip lasts a third of a second.
    for (int i = 0; i < 22; ++i) Audio::Advance(1.0f / 64.0f);  // 0.34 s
    EXPECT_TRUE(Audio::IsPlaying(a));
    EXPECT_FALSE(Audio::IsPlaying(b));
    for (int i = 0; i < 11; ++i) Audio::Advance(1.0f / 64.0f);  // 0.52 s
    EXPECT_FALSE(Audio::IsPlaying(a));
}

}  // namespace

namespace {

using Engine::AudioChannel;

// Init is not called here, yet plays are recorded and time moves by Advance, just as in headless
// mode.
TEST_F(AudioServiceTest, ChannelRestartsItsMainVoiceAndLetsOneShotsOverlap) {
    AudioChannel channel;
    channel.SetClip(Beep("loop", 0.25));
    channel.SetLoop(true);
    channel.SetPitch(1.5f);
    channel.Play();
    channel.Play();  // restarts instead of stacking
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 1u);
    channel.PlayOnce(Beep("coin", 0.1), 0.5f);
    channel.PlayOnce();  // the channel's own clip
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 3u);

    // Both calls of Play are recorded, although the second replaced the voice of the first.
    ASSERT_EQ(Audio::PlayedSounds().size(), 4u);
    EXPECT_EQ(Audio::PlayedSounds()[2].clip, "coin");
    EXPECT_EQ(Audio::PlayedSounds()[2].volume, 0.5f);
    // A one-shot takes over the channel's pitch, while its volume comes from the argument.
    EXPECT_EQ(Audio::PlayedSounds()[2].pitch, 1.5f);
    EXPECT_EQ(Audio::PlayedSounds()[3].clip, "loop");

    // One second outlasts both one-shots, which take 0.07 s and 0.17 s at pitch 1.5. The second
    // must end although its channel is set to loop.
    for (int i = 0; i < 64; ++i) Audio::Advance(1.0f / 64.0f);
    EXPECT_TRUE(channel.IsPlaying()) << "the looping main voice goes on after the one-shots end";
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 1u);
    channel.SetLoop(false);
    // 0.25 s is longer than one full pass of 0.17 s, so the voice ends wherever in the clip it was
    // when looping was switched off.
    for (int i = 0; i < 16; ++i) Audio::Advance(1.0f / 64.0f);
    EXPECT_FALSE(channel.IsPlaying());
}

TEST_F(AudioServiceTest, ChannelStopAndDestructionSilenceEveryVoice) {
    {
        AudioChannel channel;
        channel.SetClip(Beep("hum", 1.0));
        channel.Play();
        channel.PlayOnce();
        channel.Stop();
        EXPECT_FALSE(channel.IsPlaying());
        // Stop also ends the one-shots, not just the main voice.
        EXPECT_EQ(Audio::GetMixer().VoiceCount(), 0u);
        // Starts voices again so that the end of the scope has something to silence.
        channel.Play();
        channel.PlayOnce();
        AudioChannel silent;
        silent.Play();  // no clip: nothing
        EXPECT_FALSE(silent.IsPlaying());
    }
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 0u);
}

}  // namespace
