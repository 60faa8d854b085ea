#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/generated_sounds.h"
#include "platform/audio/sound_synth.h"
#include "platform/engine/engine.h"

using namespace ko;

namespace {

// Zero crossings per second: high for hiss and glass, low for thumps.
float CrossingRate(const AudioClip& c) {
    int n = 0;
    for (size_t i = 1; i < c.samples.size(); ++i) n += (c.samples[i - 1] < 0) != (c.samples[i] < 0);
    return static_cast<float>(n) / c.length();
}

size_t PeakIndex(const AudioClip& c) {
    size_t best = 0;
    for (size_t i = 0; i < c.samples.size(); ++i)
        if (std::fabs(c.samples[i]) > std::fabs(c.samples[best])) best = i;
    return best;
}

TEST(GeneratedSoundsTest, EverySoundIsAudibleUnclippedClickFreeAndOfItsLength) {
    struct Case {
        std::string_view path;
        float minSeconds, maxSeconds;
    };
    const Case cases[] = {
        {sounds::kJingle, 0.9f, 2.0f}, {sounds::kShatter, 0.5f, 1.5f}, {sounds::kShot, 0.2f, 0.8f},
        {sounds::kTap, 0.03f, 0.15f},  {sounds::kWhistle, 0.3f, 1.2f}, {sounds::kLose, 1.0f, 2.5f},
        {sounds::kBeep, 0.08f, 0.3f},  {sounds::kBeepGo, 0.2f, 0.7f},  {sounds::kThud, 0.1f, 0.5f},
        {sounds::kWhoosh, 0.2f, 0.8f},
    };
    ASSERT_EQ(std::size(cases), sounds::kAll.size());
    for (const Case& c : cases) {
        auto clip = sounds::Generate(c.path);
        ASSERT_TRUE(clip) << c.path;
        EXPECT_EQ(clip->name, c.path);
        EXPECT_GE(clip->length(), c.minSeconds) << c.path;
        EXPECT_LE(clip->length(), c.maxSeconds) << c.path;
        EXPECT_GT(clip->Rms(), 0.03f) << c.path;
        EXPECT_GT(clip->Peak(), 0.3f) << c.path;
        EXPECT_LE(clip->Peak(), 1.0f) << c.path;
        EXPECT_LT(std::fabs(clip->samples.front()), 0.02f) << c.path;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << c.path;
    }
    EXPECT_EQ(sounds::Generate("Sound/Nothing"), nullptr);
}

TEST(GeneratedSoundsTest, SoundsHaveTheirCharacter) {
    auto shot = sounds::Generate(sounds::kShot), tap = sounds::Generate(sounds::kTap);
    auto shatter = sounds::Generate(sounds::kShatter), thud = sounds::Generate(sounds::kThud);
    // A crack and a click hit at once.
    EXPECT_LT(PeakIndex(*shot), static_cast<size_t>(shot->sampleRate * 0.015f));
    EXPECT_LT(PeakIndex(*tap), static_cast<size_t>(tap->sampleRate * 0.015f));
    // Glass is bright and noisy, a thud is low.
    EXPECT_GT(CrossingRate(*shatter), 3000.0f);
    EXPECT_LT(CrossingRate(*thud), 600.0f);
    // The same on every start.
    EXPECT_EQ(sounds::Generate(sounds::kShatter)->samples, shatter->samples);
}

TEST(GeneratedSoundsTest, RegisteredAsNamedResources) {
    Engine engine;
    sounds::RegisterAll();
    for (std::string_view path : sounds::kAll) {
        auto clip = Resources::Load<AudioClip>(std::string(path));
        ASSERT_TRUE(clip) << path;
        EXPECT_GT(clip->length(), 0.0f) << path;
    }
}

// A headless run makes a sound only when something needs it, and then the same one a run
// with sound makes at once; its length is known before, without making it.
TEST(GeneratedSoundsTest, AHeadlessRunMakesASoundWhenItIsFirstNeeded) {
    for (std::string_view path : sounds::kAll) {
        std::vector<float> eager;
        {
            Engine engine;
            engine.settings.headless = false;
            eager = sounds::Generate(path)->samples;  // made at once
        }
        ASSERT_FALSE(eager.empty()) << path;
        Engine engine;
        auto clip = sounds::Generate(std::string(path));  // a path that does not outlive the call
        EXPECT_TRUE(clip->samples.empty()) << path;
        // A playback's end needs the length, the ear does not need the sound.
        EXPECT_FLOAT_EQ(clip->length(),
                        static_cast<float>(eager.size()) / static_cast<float>(clip->sampleRate))
            << path;
        EXPECT_TRUE(clip->samples.empty()) << path;
        EXPECT_GT(clip->Peak(), 0.1f) << path;
        EXPECT_EQ(clip->samples, eager) << path;
    }
}

// A mode's own sound: made when first needed, finished as asked.
TEST(GeneratedSoundsTest, AMadeSoundIsFinishedAsAskedWhenFirstNeeded) {
    for (bool limited : {false, true}) {
        Engine engine;
        auto clip = synth::Made(
            "Sound/Test/Hum",
            [](AudioClip& c) {
                synth::AddTone(c, {0, 0.4f, 220, 0, 2.0f, synth::Shape::Sine, {0.001f, 0, 0.001f}});
            },
            {.softClip = limited, .peak = 0.6f, .fadeSeconds = 0.01f});
        EXPECT_TRUE(clip->samples.empty());
        EXPECT_FLOAT_EQ(clip->length(), 0.4f);
        EXPECT_NEAR(clip->Peak(), 0.6f, 1e-5f);
        // A plain sine holds about 0.7 of its peak (its fades take a little); the limiter flattens its tops.
        float fullness = clip->Rms() / clip->Peak();
        if (limited)
            EXPECT_GT(fullness, 0.78f) << fullness;
        else
            EXPECT_NEAR(fullness, 0.7f, 0.02f);
    }
}

TEST(GeneratedSoundsTest, WaveDataIsSixteenBitMonoPcmWithClampedSamples) {
    AudioClip c;
    c.sampleRate = 22050;
    c.samples = {0.0f, 1.0f, -1.0f, 3.0f, NAN};
    auto wav = c.ToWav();
    ASSERT_EQ(wav.size(), 44u + 2 * c.samples.size());
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 12), "WAVE");
    auto sample = [&](size_t i) { return static_cast<int16_t>(wav[44 + 2 * i] | (wav[45 + 2 * i] << 8)); };
    EXPECT_EQ(sample(1), 32767);
    EXPECT_EQ(sample(2), -32767);
    EXPECT_EQ(sample(3), 32767);  // clamped
    EXPECT_EQ(sample(4), 0);      // not a number: silence
}

}  // namespace
