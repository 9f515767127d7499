/*
 * Builds audio clips from tone descriptions in JSON, from WAV and JSON files and from raw samples,
 * and compares rate, channels, frame count and single samples with values worked out by hand. The
 * tone tests call FromToneJson directly, while the file tests write a file into a folder of their
 * own and go through Load. The failure tests expect an AudioError that names the source, and for a
 * tone description the faulty field as well.
 */
#include "engine/audio/AudioClip.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioError.h"

namespace {

using Engine::AudioClip;
using Engine::AudioError;
using ::testing::HasSubstr;

std::shared_ptr<const AudioClip> Tone(const std::string& json) { return AudioClip::FromToneJson("t", json, "t.json"); }

TEST(AudioClipToneTest, ShapesHitTheirLevelsAtKnownPhases) {
    // 100 Hz at 8000 Hz: 80 samples per period, so sample 20 is a quarter period and sample 60 three quarters.
    struct Case {
        const char* shape;
        float atQuarter;
        float atThreeQuarters;
    };
    // With volume 0.5 the sine and the square are at full swing at both points and the triangle
    // crosses zero at both. The saw rises from -1 to 1 over the period, so a quarter in it is at
    // -0.5, times 0.5 gives -0.25.
    const Case cases[] = {{"sine", 0.5f, -0.5f}, {"square", 0.5f, -0.5f}, {"triangle", 0.0f, 0.0f},
                          {"saw", -0.25f, 0.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        auto clip = Tone(std::string(R"({"frequency": 100, "duration": 0.1, "sampleRate": 8000, "volume": 0.5,
                                         "shape": ")") + c.shape + "\"}");
        // 0.1 s at 8000 Hz gives 800 frames.
        ASSERT_EQ(clip->FrameCount(), 800u);
        EXPECT_EQ(clip->SampleRate(), 8000);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_NEAR(clip->Samples()[20], c.atQuarter, 1e-5f);
        EXPECT_NEAR(clip->Samples()[60], c.atThreeQuarters, 1e-5f);
    }
}

TEST(AudioClipToneTest, EnvelopeRisesHoldsSustainAndFadesToSilence) {
    // Square wave, so every sample's magnitude is the envelope's level.
    auto clip = Tone(R"({"frequency": 50, "duration": 1, "sampleRate": 8000, "shape": "square",
                         "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "release": 0.2}})");
    // At 8000 Hz the attack covers samples 0 to 800, the decay 800 to 1600, the sustain lasts
    // until 6400 and the release takes the last 1600.
    const auto& s = clip->Samples();
    ASSERT_EQ(s.size(), 8000u);
    EXPECT_NEAR(std::fabs(s[0]), 0.0f, 1e-6f);
    EXPECT_NEAR(std::fabs(s[400]), 0.5f, 1e-4f);    // half-way up the attack
    EXPECT_NEAR(std::fabs(s[800]), 1.0f, 1e-4f);    // peak
    // Half-way from the peak of 1 to the sustain level of 0.5.
    EXPECT_NEAR(std::fabs(s[1200]), 0.75f, 1e-4f);  // half-way down the decay
    EXPECT_NEAR(std::fabs(s[4000]), 0.5f, 1e-4f);   // sustain
    // 800 of the 1600 release samples have passed, so half of the 0.5 sustain level is left.
    EXPECT_NEAR(std::fabs(s[7200]), 0.25f, 1e-3f);  // half-way through the release
    // The last sample is one step short of the end: 0.5 / 1600, about 0.0003, so it is close to
    // zero but need not be zero.
    EXPECT_LT(std::fabs(s.back()), 1e-3f);
}

TEST(AudioClipToneTest, NoiseIsTheSameOnEveryRun) {
    const char* json = R"({"frequency": 1, "duration": 0.01, "shape": "noise"})";
    auto a = Tone(json);
    auto b = Tone(json);
    EXPECT_EQ(a->Samples(), b->Samples());
    // Without this check a clip of one constant value would pass as repeatable noise.
    EXPECT_NE(a->Samples()[0], a->Samples()[1]);
}

TEST(AudioClipToneTest, BadDescriptionsNameTheFileAndTheField) {
    // An empty or short match would prove little, so the field is the name the message has to
    // contain. A nested field is given by its dotted path, as in envelope.sustain.
    struct Case {
        const char* json;
        const char* field;
    };
    // Covers missing fields, values out of range, an unknown shape, a wrong type and broken JSON.
    // In the first envelope case each value is fine alone, but attack and release together take
    // 0.2 s of a 0.1 s tone.
    const Case cases[] = {
        {R"({"duration": 0.1})", "frequency"},
        {R"({"frequency": 440})", "duration"},
        {R"({"frequency": -1, "duration": 0.1})", "frequency"},
        {R"({"frequency": 440, "duration": 1000})", "duration"},
        {R"({"frequency": 440, "duration": 0.1, "shape": "pulse"})", "shape"},
        {R"({"frequency": 440, "duration": 0.1, "volume": 2})", "volume"},
        {R"({"frequency": 440, "duration": 0.1, "envelope": {"attack": 0.1, "release": 0.1}})", "envelope"},
        {R"({"frequency": 440, "duration": 0.1, "envelope": {"sustain": "x"}})", "envelope.sustain"},
        {R"({"frequency": 440, "duration": 0.1, "sampleRate": 100})", "sampleRate"},
        {R"({"frequency": 440, )", "parse"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            (void)AudioClip::FromToneJson("t", c.json, "sounds/beep.json");
            ADD_FAILURE() << "no failure";
        } catch (const AudioError& error) {
            EXPECT_THAT(error.what(), HasSubstr("sounds/beep.json"));
            EXPECT_THAT(error.what(), HasSubstr(c.field));
        }
    }
}

class AudioClipFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the folder name, so two tests of this fixture do not share a
        // folder.
        dir_ = std::filesystem::temp_directory_path() /
               ("audioclip-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A 16-bit PCM WAV file with the given interleaved samples.
    std::string WriteWav(const std::string& name, int channels, int rate, const std::vector<std::int16_t>& samples) {
        const std::string path = (dir_ / name).string();
        std::ofstream out(path, std::ios::binary);
        // Writes the integer's bytes as they lie in memory, which is the little-endian order WAV
        // needs only on a little-endian host.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
        out.write("RIFF", 4);
        // The RIFF size leaves out its own first 8 bytes: 36 bytes of the 44-byte header remain,
        // plus the samples.
        u32(36 + bytes);
        out.write("WAVEfmt ", 8);
        // Length of the format fields that follow, up to the bits per sample; the 1 after it marks
        // PCM.
        u32(16);
        u16(1);
        u16(static_cast<std::uint16_t>(channels));
        u32(static_cast<std::uint32_t>(rate));
        // Bytes per second, then bytes per frame: for 2 channels at 22050 Hz these are 88200 and
        // 4.
        u32(static_cast<std::uint32_t>(rate * channels * 2));
        u16(static_cast<std::uint16_t>(channels * 2));
        u16(16);
        out.write("data", 4);
        u32(bytes);
        out.write(reinterpret_cast<const char*>(samples.data()), bytes);
        return path;
    }
    std::string WriteText(const std::string& name, const std::string& text) {
        const std::string path = (dir_ / name).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is handed out.
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(AudioClipFileTest, WavKeepsRateChannelOrderAndLevels) {
    auto clip = AudioClip::Load(WriteWav("hit.wav", 2, 22050, {16384, -16384, 0, 8192}));
    EXPECT_EQ(clip->Name(), "hit");
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->Channels(), 2);
    ASSERT_EQ(clip->FrameCount(), 2u);
    // 16-bit samples are divided by 32768, so 16384 becomes 0.5 and 8192 becomes 0.25. Four
    // interleaved values in two channels make two frames.
    EXPECT_THAT(clip->Samples(), ::testing::ElementsAre(0.5f, -0.5f, 0.0f, 0.25f));
}

TEST_F(AudioClipFileTest, JsonFileIsSynthesizedAndNamedAfterTheFile) {
    // The upper-case extension must be recognized as well, and the clip's name keeps the case of
    // the file name.
    auto clip = AudioClip::Load(WriteText("Click.JSON", R"({"frequency": 880, "duration": 0.05})"));
    EXPECT_EQ(clip->Name(), "Click");
    // The description gives no sample rate: 2205 frames for 0.05 s means that 44100 Hz is used.
    EXPECT_EQ(clip->FrameCount(), 2205u);
}

TEST_F(AudioClipFileTest, UnreadableFilesFailWithTheirPath) {
    const std::string broken = WriteText("broken.wav", "RIFF....not a wave");
    const std::string missing = (dir_ / "missing.json").string();
    const std::string other = WriteText("song.mp3", "");
    // A damaged header, a file that does not exist and an empty .mp3 all have to fail with the
    // same exception type and the full path.
    for (const std::string& path : {broken, missing, other}) {
        SCOPED_TRACE(path);
        try {
            (void)AudioClip::Load(path);
            ADD_FAILURE() << "no failure";
        } catch (const AudioError& error) {
            EXPECT_THAT(error.what(), HasSubstr(path));
        }
    }
}

TEST(AudioClipTest, RejectsSamplesThatAreNoWholeFrames) {
    // Three samples in two channels leave half a frame over. The other two calls have no samples
    // at all, so the channel count and the rate are checked even for an empty clip.
    EXPECT_THROW((void)AudioClip::FromSamples("x", 8000, 2, {0.0f, 0.1f, 0.2f}), AudioError);
    EXPECT_THROW((void)AudioClip::FromSamples("x", 8000, 3, {}), AudioError);
    EXPECT_THROW((void)AudioClip::FromSamples("x", 0, 1, {}), AudioError);
}

}  // namespace
