/*
 * Checks the playing state, volume arithmetic and play log of audio sources, first with the device
 * disabled and then through SDL drivers picked by an environment variable. Tests start clips on
 * sources, advance the engine's clock where time matters, and read the outcome from the source or
 * from AudioSystem's static log. The exact log counts hold only if each test begins with an empty
 * log, and each test has an engine of its own. The device tests build theirs in the test body,
 * after the driver is chosen.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/engine/engine.h"

using namespace ko;

namespace {

// Without a device: the same behaviour, nothing heard, and the play log to look at.
class AudioSourceTest : public ::testing::Test {
protected:
    // The engine member is constructed before this body runs, so it already exists when the sounds
    // are registered. Clip() finds its sounds by path through that registration.
    AudioSourceTest() {
        engine.rethrowExceptions = true;
        AudioSystem::SetDeviceEnabled(false);
        sounds::RegisterAll();
    }
    static AudioClipPtr Clip(std::string_view path) { return Resources::Load<AudioClip>(std::string(path)); }
    AudioSource& Source(const char* name) { return GameObject::Create(name).AddComponent<AudioSource>(); }

    Engine engine;
};

TEST_F(AudioSourceTest, PlayOneShotIsRecordedWithItsClipSourceAndVolume) {
    AudioSource& gun = Source("Gun");
    gun.volume = 0.8f;
    gun.PlayOneShot(Clip(sounds::kShot), 0.5f);
    gun.PlayOneShot(Clip(sounds::kShot));
    ASSERT_EQ(AudioSystem::PlayLog().size(), 2u);
    const AudioPlayRecord& r = AudioSystem::PlayLog().front();
    EXPECT_EQ(r.clip, sounds::kShot);
    EXPECT_EQ(r.source, "Gun");
    EXPECT_TRUE(r.oneShot);
    // The record holds the source's volume times the one-shot's scale: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_EQ(AudioSystem::PlayCount(sounds::kShot), 2);
    EXPECT_FALSE(gun.isPlaying());  // one-shots are not the source's own clip
    // A null clip is ignored and leaves no record, so the count stays at 2.
    gun.PlayOneShot(nullptr);
    EXPECT_EQ(AudioSystem::PlayLog().size(), 2u);
}

TEST_F(AudioSourceTest, PlayLastsTheClipsLengthLoopsUntilStoppedAndRestarts) {
    AudioSource& s = Source("Panel");
    s.clip = Clip(sounds::kShatter);
    s.Play();
    EXPECT_TRUE(s.isPlaying());
    // Stops 0.05 s short of the end; the next step of 0.1 s lands about 0.05 s past it.
    engine.StepSeconds(s.clip->length() - 0.05f);
    EXPECT_TRUE(s.isPlaying());
    engine.StepSeconds(0.1f);
    EXPECT_FALSE(s.isPlaying());

    s.loop = true;
    s.Play();
    // Much longer than one pass of the clip, so only looping can keep it playing.
    engine.StepSeconds(5);
    EXPECT_TRUE(s.isPlaying());
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    // One record per Play() call: the passes of the loop add none.
    EXPECT_EQ(AudioSystem::PlayCount(sounds::kShatter), 2);
    EXPECT_TRUE(AudioSystem::PlayLog().back().loop);
}

TEST_F(AudioSourceTest, MasterVolumeAndMuteScaleWhatIsHeard) {
    AudioSource& s = Source("Hud");
    s.volume = 0.5f;
    struct Case {
        float master;
        bool mute;
        float heard;
    };
    // The master volume is clamped to 0..1 before it scales the source's 0.5: 2 acts as 1 and
    // gives 0.5, -1 acts as 0. Mute gives 0 whatever the master is. The record's plain volume
    // stays 0.5 throughout.
    for (Case c : {Case{1, false, 0.5f}, Case{0.5f, false, 0.25f}, Case{2, false, 0.5f}, Case{-1, false, 0},
                   Case{1, true, 0}}) {
        AudioSystem::SetMasterVolume(c.master);
        AudioSystem::SetMute(c.mute);
        s.PlayOneShot(Clip(sounds::kJingle));
        EXPECT_FLOAT_EQ(AudioSystem::PlayLog().back().audibleVolume, c.heard) << c.master << " " << c.mute;
        EXPECT_FLOAT_EQ(AudioSystem::PlayLog().back().volume, 0.5f);
    }
    // The last case leaves the mute on, so it is cleared before IsMuted is checked.
    AudioSystem::SetMute(false);
    AudioSystem::SetMasterVolume(0.3f);
    EXPECT_FLOAT_EQ(AudioSystem::MasterVolume(), 0.3f);
    EXPECT_FALSE(AudioSystem::IsMuted());
}

TEST_F(AudioSourceTest, DisabledSourcesStayQuietAndDisablingStopsTheirClip) {
    AudioSource& s = Source("Door");
    s.clip = Clip(sounds::kWhoosh);
    s.loop = true;
    s.Play();
    s.SetEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.Play();
    s.PlayOneShot(Clip(sounds::kTap));
    // Only the Play() made before disabling is logged; the two calls on the disabled source leave
    // no record.
    EXPECT_EQ(AudioSystem::PlayLog().size(), 1u);

    AudioSource& auto_ = Source("Ambience");
    auto_.clip = Clip(sounds::kWhistle);
    auto_.playOnAwake = true;
    // playOnAwake is set after the component was added, and still takes effect by the next frame.
    engine.StepFrames(1);
    EXPECT_TRUE(auto_.isPlaying());
    GameObject::Destroy(auto_.gameObject());
    EXPECT_EQ(AudioSystem::PlayCount(sounds::kWhistle), 1);
}

TEST_F(AudioSourceTest, PlayLogKeepsTheMostRecentPlays) {
    AudioClipPtr tap = Clip(sounds::kTap), beep = Clip(sounds::kBeep);
    // With the beep this makes 11 plays more than the log holds, so the oldest 11 taps drop out.
    for (size_t i = 0; i < AudioSystem::kPlayLogSize + 10; ++i) AudioSystem::PlayClip(tap);
    AudioSystem::PlayClip(beep);
    EXPECT_EQ(AudioSystem::PlayLog().size(), AudioSystem::kPlayLogSize);
    EXPECT_EQ(AudioSystem::PlayLog().back().clip, sounds::kBeep);
    EXPECT_FALSE(AudioSystem::PlayClip(nullptr));
    AudioSystem::ClearPlayLog();
    EXPECT_TRUE(AudioSystem::PlayLog().empty());
}

// Through SDL_mixer: the dummy driver plays into nothing; a driver that is not there leaves
// the game silent with one log line and otherwise working.
class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() {
        previous = Debug::SetSink([this](std::string_view l) { lines.emplace_back(l); });
        wasEnabled = Debug::IsEnabled();
        // Logging is forced on because the tests count lines: with it off, an empty list would
        // prove nothing.
        Debug::SetEnabled(true);
    }
    // The sink captures this fixture, so it must be replaced before the fixture goes. The driver
    // variable belongs to the whole process and would carry over into later tests.
    ~AudioDeviceTest() override {
        Debug::SetSink(previous);
        Debug::SetEnabled(wasEnabled);
        unsetenv("SDL_AUDIODRIVER");
    }
    std::vector<std::string> lines;
    Debug::Sink previous;
    bool wasEnabled = false;
};

TEST_F(AudioDeviceTest, DummyDriverPlaysAndStops) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Engine engine;
    auto clip = sounds::Generate(sounds::kWhistle);
    // The samples may not have been made yet, and playing empties them, so they are made and
    // copied before Play().
    clip->EnsureSamples();
    const std::vector<float> made = clip->samples;
    const float length = clip->length();
    AudioSource& s = GameObject::Create("Referee").AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = true;
    s.Play();
    ASSERT_TRUE(AudioSystem::HasDevice()) << (lines.empty() ? "" : lines.front());
    EXPECT_TRUE(s.isPlaying());
    // The mixer's converted copy is the one kept; the clip still answers as before.
    EXPECT_TRUE(clip->samples.empty());
    EXPECT_FLOAT_EQ(clip->length(), length);
    // Makes the samples again after the mixer took them; the exact comparison needs the generator
    // to give identical values each time.
    clip->EnsureSamples();
    EXPECT_EQ(clip->samples, made);
    AudioSystem::SetMasterVolume(0.2f);
    s.PlayOneShot(sounds::Generate(sounds::kShot));
    s.Stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(AudioSystem::PlayLog().size(), 2u);
    EXPECT_TRUE(lines.empty());
}

TEST_F(AudioDeviceTest, MissingDeviceMeansSilenceAndOneLogLine) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    Engine engine;
    AudioSource& s = GameObject::Create("Gun").AddComponent<AudioSource>();
    s.clip = sounds::Generate(sounds::kShot);
    // Three plays and the one-shot give four records but a single log line: the missing driver is
    // reported once, not per play.
    for (int i = 0; i < 3; ++i) s.Play();
    s.PlayOneShot(s.clip);
    EXPECT_FALSE(AudioSystem::HasDevice());
    EXPECT_TRUE(s.isPlaying());
    EXPECT_EQ(AudioSystem::PlayLog().size(), 4u);
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
