// The controllers that live for the whole run: a second one destroys itself at once, and the
// first stays in charge across a scene load, still working exactly once per request.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/event_center.h"
#include "platform/device/ad_network.h"
#include "platform/device/haptics_backend.h"
#include "platform/store/prefs.h"
#include "services/ads/ads_controller.h"
#include "services/haptics/vibrate_controller.h"

namespace {

using Pellion::Game::Common::Callback;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

// The listener table, the ad network, the haptics override and the prefs are static and outlive a
// fixture, so SetUp and TearDown both reset them. A leftover controller's listener would otherwise
// add to the success count.
class SingleControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.rethrowExceptions = true;
        ko::Prefs::Close();
        // Emptied before AddListener below; clearing it afterwards would drop the test's own
        // listener and leave successes at 0.
        EventCenter::mEventTable().clear();
        ko::AdNetwork::Reset();
        ko::AdNetworkConfig config;
        config.fillRate = 1.0f;
        // A little shorter than the 3.1 s the Ads row steps after showing the video, so it has run
        // out when the successes are counted.
        config.rewardedVideoSeconds = 3.0f;
        ko::AdNetwork::Configure(config);
        ko::Haptics::SetSupportedOverride(false);
        ko::Haptics::ClearRecentPulses();
        EventCenter::AddListener(EGameEvent::eGameEvent_RewardVideoSuccess,
                                 Callback<>(this, &SingleControllerTest::OnSuccess));
    }
    void TearDown() override {
        ko::AdNetwork::Reset();
        ko::Haptics::SetSupportedOverride(std::nullopt);
        // Drops the callback bound to this fixture, which must not be called once the fixture is
        // gone.
        EventCenter::mEventTable().clear();
        ko::Prefs::Close();
    }

    void OnSuccess() { ++successes; }

    ko::Engine engine;
    int successes = 0;
};

TEST_F(SingleControllerTest, ASecondOneDestroysItselfAndTheFirstStaysInCharge) {
    struct Row {
        const char* name;
        // Used twice per row: directly for the first controller, and inside the scene builder for
        // the second.
        std::function<ko::Component&(ko::GameObject&)> add;
        // Returns the singleton as a plain component pointer, so rows of different controller
        // types can be compared with &first in one loop.
        std::function<const ko::Component*()> instance;
        // The first one at work after the second came and went.
        std::function<void(ko::Component&)> stillWorks;
    };
    const Row rows[] = {
        {"Ads", [](ko::GameObject& o) -> ko::Component& { return o.AddComponent<AdsController>(); },
         [] { return static_cast<const ko::Component*>(AdsController::mInstance); },
         [this](ko::Component& first) {
             // The second never listened: a video succeeds exactly once.
             engine.StepSeconds(2.1f);  // the first requests go out 2 s after initialisation
             engine.StepFrames(4);
             static_cast<AdsController&>(first).ShowRewardedVideo();
             engine.StepSeconds(3.1f);
             engine.StepFrames(4);
             EXPECT_EQ(successes, 1);
         }},
        {"Vibrate", [](ko::GameObject& o) -> ko::Component& { return o.AddComponent<VibrateController>(); },
         [] { return static_cast<const ko::Component*>(VibrateController::instance); },
         [this](ko::Component& first) {
             // Its series runs, and stops with the controller.
             unsigned long long start = ko::Haptics::PulseCount();
             // Four pulses over 0.4 s come 0.1 s apart, starting at once. At 0.15 s those of 0 and
             // 0.1 s are out, which makes 2. The 0.5 s stepped after the destruction would cover
             // those of 0.2 and 0.3 s, so an unchanged 2 shows that the series ended with its
             // object.
             static_cast<VibrateController&>(first).ContinuousVibrate(0.4f, 4);
             engine.StepSeconds(0.15f);
             EXPECT_EQ(ko::Haptics::PulseCount() - start, 2u);
             ko::GameObject::Destroy(first.gameObject());
             engine.StepSeconds(0.5f);
             EXPECT_EQ(ko::Haptics::PulseCount() - start, 2u);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string again = std::string(row.name) + " again";
        // The builder holds its own copies of the add function and the name, because it stays
        // registered after this round's locals are gone.
        ko::SceneManager::Register("Later", [add = row.add, again] { add(ko::GameObject::Create(again)); });
        ko::Component& first = row.add(ko::GameObject::Create(row.name));
        engine.StepFrames(1);
        ko::SceneManager::LoadScene("Later");
        engine.StepFrames(1);
        // The second controller takes its whole game object with it, so not even the name can be
        // found.
        EXPECT_EQ(ko::GameObject::Find(again), nullptr);
        // An ASSERT, not an EXPECT: had the scene load destroyed the first controller, the
        // reference passed to stillWorks would dangle.
        ASSERT_EQ(row.instance(), &first) << "the first survives the scene load";
        row.stillWorks(first);
    }
}

}  // namespace
