#include <algorithm>

#include "platform/ui/rect_transform.h"
#include "progression/general_controller.h"
#include "progression/scene_loader.h"
#include "services/ads/ads_controller.h"
#include "services/haptics/vibrate_controller.h"
#include "shell_fixture.h"

namespace {

using BootTest = ShellTest;

// Notes, at the end of every frame, the percentage and width the bar shows.
class BarWatcher : public ko::Component {
public:
    struct Seen {
        unsigned int percent;
        float width;
        float height;
    };
    ko::Ref<SceneLoader> loader;
    std::vector<Seen>* seen = nullptr;
    void LateUpdate() override {
        if (!loader) return;
        const auto& size = loader->progressImg->GetComponent<ko::RectTransform>()->sizeDelta;
        seen->push_back({loader->nowprocess, size.x, size.y});
    }
};

TEST_F(BootTest, TheBarIsNeverEmptyAndTheHomeComesInOnlyOnceItIsFull) {
    ASSERT_TRUE(ko::SceneManager::LoadScene(shell_content::kBootScene));
    auto* loader = ko::GameObject::FindObjectOfType<SceneLoader>();
    ASSERT_NE(loader, nullptr);
    ASSERT_TRUE(loader->progressImg);
    std::vector<BarWatcher::Seen> seen;
    auto& watcher = ko::GameObject::Create("BarWatcher").AddComponent<BarWatcher>();
    watcher.loader = loader;
    watcher.seen = &seen;

    int frames = 0;
    while (ko::SceneManager::ActiveSceneName() == shell_content::kBootScene && frames < 400) {
        engine->StepFrames(1);
        ++frames;
    }
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), shell_content::kHomeScene);
    ASSERT_EQ(seen.size(), static_cast<size_t>(frames)) << "one look per boot frame";
    EXPECT_FLOAT_EQ(seen.front().width, 0.05f * SceneLoader::kBarWidth)
        << "a sliver shows from the first frame";
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_FLOAT_EQ(seen[i].width, std::max(0.05f, seen[i].percent / 100.0f) * SceneLoader::kBarWidth)
            << i;
        EXPECT_FLOAT_EQ(seen[i].height, SceneLoader::kBarHeight) << i;
        if (i > 0) {
            EXPECT_LE(seen[i].percent, seen[i - 1].percent + 1) << "at most one percent a frame";
        }
    }
    // The home came in at the end of the frame in which the bar first showed 100 %.
    EXPECT_EQ(seen.back().percent, 100u);
    EXPECT_LT(seen[seen.size() - 2].percent, 100u);
    EXPECT_NE(MainUIController::Instance, nullptr);
}

TEST_F(BootTest, TheAppWideSingletonsOutliveTheBootAndApplyTheSettings) {
    ko::Debug::SetEnabled(true);
    ko::Application::SetTargetFrameRate(30);
    ASSERT_TRUE(ko::SceneManager::LoadScene(shell_content::kBootScene));
    engine->StepFrames(1);
    GeneralController* general = GeneralController::instance;
    ASSERT_NE(general, nullptr);
    EXPECT_EQ(ko::Application::targetFrameRate(), 60);
    EXPECT_FALSE(ko::Debug::IsEnabled());
    ASSERT_NE(AdsController::mInstance, nullptr);
    ASSERT_NE(VibrateController::instance, nullptr);

    engine->StepSeconds(3);  // the home is in by now
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), shell_content::kHomeScene);
    EXPECT_EQ(GeneralController::instance, general);
    EXPECT_NE(AdsController::mInstance, nullptr);
    EXPECT_NE(VibrateController::instance, nullptr);

    // The boot scene again (a restart of the flow) makes no second controller.
    ASSERT_TRUE(ko::SceneManager::LoadScene(shell_content::kBootScene));
    engine->StepFrames(2);
    EXPECT_EQ(GeneralController::instance, general);
    EXPECT_EQ(ko::GameObject::FindObjectsOfType<GeneralController>().size(), 1u);
}

// The banner loads a few seconds after the start, while the home from the boot is up, and a
// match's pending request to show it may land after the player went home.
TEST_F(BootTest, NoBannerShowsOnTheHomeScreenWhicheverWayThePlayerCameIn) {
    ko::AdNetworkConfig always;
    always.fillRate = 1.0f;
    ko::AdNetwork::Configure(always);
    ASSERT_TRUE(ko::SceneManager::LoadScene(shell_content::kBootScene));
    engine->StepSeconds(8);
    ASSERT_EQ(ko::SceneManager::ActiveSceneName(), shell_content::kHomeScene);
    AdsController& ads = *AdsController::mInstance;
    ASSERT_TRUE(ads.finishLoadBanner);
    EXPECT_FALSE(ko::AdNetwork::ShownBanner()) << "loaded on the home from the boot";

    for (const char* home : {shell_content::kHomeScene, shell_content::kHomeSceneFromMatch}) {
        SCOPED_TRACE(home);
        ASSERT_TRUE(ko::SceneManager::LoadScene(kModeScenes[0]));
        ads.ShowBanner();
        engine->StepSeconds(2.5f);
        ASSERT_TRUE(ko::AdNetwork::ShownBanner()) << "a match shows it";
        ads.ShowBanner();  // asked for just before the player leaves
        LoadHome(home);
        EXPECT_FALSE(ko::AdNetwork::ShownBanner());
        engine->StepSeconds(2.5f);
        EXPECT_FALSE(ko::AdNetwork::ShownBanner());
    }
}

}  // namespace
