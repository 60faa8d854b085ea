#pragma once
// A headless engine on a portrait screen with the shell's scenes, the English texts and a
// fresh install (an empty store in memory). Small stand-in scenes for two modes note when
// they load. Helpers press the home's buttons through the real input path.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/shell/home_driver.h"
#include "content/shell/shell_content.h"
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/user_data_controller.h"
#include "platform/device/ad_network.h"
#include "platform/device/analytics.h"
#include "platform/device/review_service.h"
#include "platform/device/system_language.h"
#include "platform/device/tracking_authorization.h"
#include "platform/engine/engine.h"
#include "platform/input/input_system.h"
#include "platform/store/prefs.h"
#include "progression/main_ui_controller.h"

class ShellTest : public ::testing::Test {
protected:
    // Scenes that exist in these tests; the other modes have none.
    static constexpr const char* kModeScenes[] = {"Mode2_CrossRoad", "Mode5_MarbleGame"};

    ShellTest() {
        logWasEnabled = ko::Debug::IsEnabled();
        ko::Prefs::Close();
        Pellion::Game::Common::EventCenter::mEventTable().clear();
        ko::AdNetwork::Reset();
        ko::ReviewManager::ResetCounts();
        ko::ReviewManager::SetDialogOverride(std::nullopt);
        ko::TrackingAuthorization::SetStatusOverride(std::nullopt);
        ko::Analytics::Shutdown();
        ko::SetSystemLanguageOverride("english");
        StartEngine();
    }
    ~ShellTest() override {
        engine.reset();  // components remove their listeners as they go
        Pellion::Game::Common::EventCenter::mEventTable().clear();
        ko::AdNetwork::Reset();
        ko::Analytics::Shutdown();
        ko::ReviewManager::SetDialogOverride(std::nullopt);
        ko::TrackingAuthorization::SetStatusOverride(std::nullopt);
        ko::SetSystemLanguageOverride(std::nullopt);
        ko::Prefs::Close();
        ko::Debug::SetEnabled(logWasEnabled);
    }

    void StartEngine() {
        engine.reset();
        engine.emplace();
        engine->rethrowExceptions = true;
        engine->GetSystem<ko::InputSystem>().SetScreenSize(1080, 1920);
        ko::Resources::SetAssetsDir(KNOCKOUT_ASSETS_DIR);
        LanguageSetting::SetLanguage(Localize::English);
        LanguageSetting::GetUILocalDataToDic();
        RegisterShellContent();
        for (const char* scene : kModeScenes) {
            ko::SceneManager::Register(scene, [this, scene] {
                loads.push_back(scene);
                ko::GameObject::Create("stage of " + std::string(scene));
            });
        }
    }

    // Loads the home as a match's return does, and runs its first frame.
    MainUIController& LoadHome(const char* scene = shell_content::kHomeScene) {
        EXPECT_TRUE(ko::SceneManager::LoadScene(scene));
        engine->StepFrames(1);
        EXPECT_NE(MainUIController::Instance, nullptr);
        return *MainUIController::Instance;
    }

    // A tap on the named button, and the frame it lands in.
    void Press(const std::string& button) {
        ASSERT_TRUE(home_driver::Tap(button)) << "no button '" << button << "' to press";
        engine->StepFrames(1);
    }
    // Whatever the tap lands on; false when the button is not there to press.
    bool TryPress(const std::string& button) {
        if (!home_driver::Tap(button)) return false;
        engine->StepFrames(1);
        return true;
    }

public:
    static bool Shown(const char* objectName) { return ko::GameObject::Find(objectName) != nullptr; }
    // The home page on screen: the one page card shown.
    static int VisiblePage() {
        int visible = 0;
        for (int page = 1; page <= MainUIController::MAX_PAGE; ++page) {
            if (!Shown(("Page_" + std::to_string(page)).c_str())) continue;
            if (visible != 0) return -1;  // two at once
            visible = page;
        }
        return visible;
    }

protected:
    static void PlayMatches(int count) {
        for (int i = 0; i < count; ++i) UserDataController::SetPlayCount();
    }

    std::optional<ko::Engine> engine;
    std::vector<std::string> loads;
    bool logWasEnabled = false;
};
