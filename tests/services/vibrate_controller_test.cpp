/*
 * Drives VibrateController on an engine stepped by hand and checks what reaches ko::Haptics:
 * single pulses, timed series, and the switch that silences both. A series runs as an engine
 * routine, so after its first pulse it advances only when a test steps time. The controller reads
 * the switch from the user data when it is created, so a test that wants it off must store that
 * before calling Create(). Later changes go to the controller's own field.
 */
#include "services/haptics/vibrate_controller.h"

#include <gtest/gtest.h>

#include "core/user_data_controller.h"
#include "platform/store/prefs.h"

namespace {

// A fresh install (vibration on by default) on a device without haptic pulses, unless a test
// says otherwise. Pulses are counted from the test's start.
class VibrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        ko::Prefs::Close();
        ko::Haptics::SetSupportedOverride(false);
        ko::Haptics::ClearRecentPulses();
        startCount = ko::Haptics::PulseCount();
    }
    void TearDown() override {
        // An empty optional removes the override altogether; false would go on forcing "not
        // supported" on later tests.
        ko::Haptics::SetSupportedOverride(std::nullopt);
        ko::Prefs::Close();
    }

    VibrateController& Create(const std::string& name = "Vibrate") {
        return ko::GameObject::Create(name).AddComponent<VibrateController>();
    }
    // The difference to the count noted in SetUp, so pulses of earlier tests do not matter.
    unsigned long long pulses() const { return ko::Haptics::PulseCount() - startCount; }

    ko::Engine engine;
    unsigned long long startCount = 0;
};

TEST_F(VibrateTest, APulseIsATypedHapticWhereSupportedAndThePlainVibrationElsewhere) {
    for (bool supported : {true, false}) {
        SCOPED_TRACE(supported ? "haptics supported" : "no haptics");
        ko::Haptics::SetSupportedOverride(supported);
        // Cleared in each round, so that recent[0] below is this round's pulse and the size is 1
        // both times.
        ko::Haptics::ClearRecentPulses();
        VibrateController& vibrate = Create();
        ASSERT_EQ(VibrateController::instance, &vibrate);

        vibrate.Vibrate(HapticTypes::SoftImpact);
        auto recent = ko::Haptics::RecentPulses();
        ASSERT_EQ(recent.size(), 1u);
        EXPECT_EQ(recent[0].plainVibration, !supported);
        // The plain vibration carries no type, so the requested SoftImpact is recorded as None
        // there.
        EXPECT_EQ(recent[0].type, supported ? HapticTypes::SoftImpact : HapticTypes::None);
        EXPECT_FALSE(recent[0].onDevice) << "tests never reach a device";

        // Needed before the next round: while the first controller lives, a second one would
        // destroy itself and the instance check would fail.
        ko::GameObject::Destroy(vibrate.gameObject());
        EXPECT_EQ(VibrateController::instance, nullptr);
    }
}

TEST_F(VibrateTest, WithVibrationSwitchedOffThereIsNoPulseAndNoRoutine) {
    UserDataController::SetVibrate(false);
    VibrateController& vibrate = Create();
    EXPECT_FALSE(vibrate.virateEnabled) << "the switch comes from the user data";
    vibrate.Vibrate(HapticTypes::SoftImpact);
    vibrate.ContinuousVibrate(0.5f, 3);
    // Checked before any time passes: with the switch off a series is refused at the call, not
    // started and then muted.
    EXPECT_EQ(engine.routineCount(), 0u);
    engine.StepSeconds(1.0f);
    EXPECT_EQ(pulses(), 0u);
}

TEST_F(VibrateTest, ASeriesSpreadsItsPulsesOverTheDurationStartingAtOnce) {
    VibrateController& vibrate = Create();
    ASSERT_TRUE(vibrate.virateEnabled);
    // Three pulses over 0.5 s lie 0.5 / 3, about 0.167 s, apart: at 0, 0.167 and 0.333 s. That
    // gives 1 right after the call, still 1 at 0.1 s, and 3 at 0.5 s. The extra second shows that
    // none follows.
    vibrate.ContinuousVibrate(0.5f, 3);
    EXPECT_EQ(pulses(), 1u);
    engine.StepSeconds(0.1f);
    EXPECT_EQ(pulses(), 1u);
    engine.StepSeconds(0.4f);
    EXPECT_EQ(pulses(), 3u);
    engine.StepSeconds(1.0f);
    EXPECT_EQ(pulses(), 3u);

    auto recent = ko::Haptics::RecentPulses();
    ASSERT_EQ(recent.size(), 3u);
    // A routine resumes only on a frame, so a gap may miss 0.167 s by up to a frame, here a
    // sixtieth of a second.
    for (size_t i = 1; i < recent.size(); ++i)
        EXPECT_NEAR(recent[i].time - recent[i - 1].time, 0.5 / 3, 1.0 / 60) << "pulse " << i;
}

TEST_F(VibrateTest, SwitchingVibrationOffDuringASeriesSilencesTheRest) {
    VibrateController& vibrate = Create();
    // Five pulses over 1 s come every 0.2 s, so those at 0 and 0.2 s are out by 0.25 s. The three
    // at 0.4, 0.6 and 0.8 s fall into the second stepped after the switch.
    vibrate.ContinuousVibrate(1.0f, 5);
    engine.StepSeconds(0.25f);
    ASSERT_EQ(pulses(), 2u);
    // The running series is not stopped from here, so it has to look at the field again before
    // each later pulse.
    vibrate.virateEnabled = false;  // what the settings button does
    engine.StepSeconds(1.0f);
    EXPECT_EQ(pulses(), 2u);
}

TEST_F(VibrateTest, ASeriesOfNoPulsesDoesNothing) {
    VibrateController& vibrate = Create();
    // The gap is the duration divided by the count, which has no meaning for 0 or less, so such a
    // series ends before a routine starts.
    vibrate.ContinuousVibrate(0.5f, 0);
    vibrate.ContinuousVibrate(0.5f, -2);
    EXPECT_EQ(engine.routineCount(), 0u);
    engine.StepSeconds(0.6f);
    EXPECT_EQ(pulses(), 0u);
}

}  // namespace
