/*
 * Checks an AudioSource on a scene object from two sides: the list of sounds Audio recorded as
 * played, and the samples and voices of its mixer. Tests set fields on the component, then change
 * activation or step the host, since clip time and field changes advance with host frames. The
 * play record and the mixer are reached through static Audio calls, so the fixture shuts audio
 * down after each test to keep one test's sounds out of the next.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/testing/Host.h"

namespace {

using Engine::Audio;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::GameObject;

std::shared_ptr<const AudioClip> Tone(const char* name, double seconds) {
    return AudioClip::FromToneJson(
        name, R"({"frequency": 440, "shape": "square", "duration": )" + std::to_string(seconds) + "}", name);
}

// The buffer holds two samples per frame, so 64 frames need 128 floats. Absolute values let the
// negative half of a wave count as well.
float Peak(std::size_t frames) {
    std::vector<float> out(frames * 2);
    Audio::GetMixer().Mix(out.data(), frames);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    return peak;
}

class AudioSourceTest : public ::testing::Test {
protected:
    void TearDown() override { Audio::Shutdown(); }
    Engine::Testing::Host host_;
};

TEST_F(AudioSourceTest, PlaysOnEveryActivationAndStopsOnDeactivation) {
    GameObject* object = GameObject::Create("Speaker");
    // Deactivating first lets the clip, pitch and volume be set before the activation that plays
    // them.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone("hum", 10.0);
    source->pitch = 1.5f;
    source->volume = 0.4f;

    host_.Step();
    object->SetActive(true);
    EXPECT_TRUE(source->isPlaying());
    object->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
    host_.Step(2);
    object->SetActive(true);

    const auto& played = Audio::PlayedSounds();
    ASSERT_EQ(played.size(), 2u);
    for (const auto& record : played) {
        EXPECT_EQ(record.clip, "hum");
        EXPECT_EQ(record.pitch, 1.5f);
        EXPECT_EQ(record.volume, 0.4f);
    }
    // One step precedes the first activation and two more the second, hence frames 1 and 3.
    EXPECT_EQ(played[0].frame, 1);
    EXPECT_EQ(played[1].frame, 3);

    source->playOnCreate = false;
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(Audio::PlayedSounds().size(), 2u);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotEndsWithItsClipAsFramesPass) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone("click", 0.05);  // a little over 3 frames of 1/64 s
    source->PlayOnce();
    // Three frames last 0.046875 s, just short of the 0.05 s clip; the fourth reaches 0.0625 s.
    host_.Step(3);
    EXPECT_TRUE(source->isPlaying());
    host_.Step(1);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingVoiceByTheEndOfTheFrame) {
    GameObject* object = GameObject::Create("Speaker");
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Tone("hum", 10.0);
    source->loop = true;
    source->Play();
    EXPECT_GT(Peak(64), 0.9f);

    source->volume = 0.0f;
    host_.Step();
    EXPECT_EQ(Peak(64), 0.0f);

    // Destroying the object silences it.
    source->volume = 1.0f;
    Engine::Destroy(object);
    host_.Step();
    // Counting voices tells a removed voice from one that is merely mixed at zero.
    EXPECT_EQ(Audio::GetMixer().VoiceCount(), 0u);
}

}  // namespace
