// A mode that lives only in this test folder: one scene with the match simulator, the HUD, a
// stage and a big button; pressing the button while the match runs wins it, and the bot
// presses it. Nothing outside this folder names it: the table learns it at start-up.
#include "tests/mode_table/tap_to_win_mode.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_widgets.h"
#include "core/event_center.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/stage_framework/cc_stage_manager.h"
#include "platform/engine/engine.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_testing.h"
#include "ui/game_ui_controller.h"

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

float matchSeconds = 8;
std::int32_t lobbySize = 4;

class TapToWinStage : public CCStageManager {
public:
    ko::Ref<ko::Button> button;

protected:
    void Awake() override {
        CCStageManager::Awake();
        button->gameObject().SetActive(false);
        button->onClick.Connect([this] {
            if (running_) EventCenter::Broadcast(EGameEvent::StageComplete, true);
        });
    }
    void OnGameStart() override {
        running_ = true;
        button->gameObject().SetActive(true);
    }
    void OnStageComplete(bool isWin) override {
        running_ = false;
        CCStageManager::OnStageComplete(isWin);
        if (GameUIController::Instance) GameUIController::Instance->ShowResultUI(isWin);
    }

private:
    bool running_ = false;
};

// Presses the button as a finger would, a moment after it shows.
class TapToWinBot : public ko::Component {
public:
    void Update() override {
        ko::Button* button = ko::ui::FindButtonByLabel(tap_to_win::kButtonLabel);
        if (!button) {
            seenAt_ = -1;
            return;
        }
        double now = ko::Time::timeAsDouble();
        if (seenAt_ < 0) seenAt_ = now;
        if (now - seenAt_ >= 0.5) {
            ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
            seenAt_ = now;
        }
    }

private:
    double seenAt_ = -1;
};

void BuildScene() {
    auto& simulator = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    simulator.mode = tap_to_win::kMode;
    BuildHud(tap_to_win::kMode);

    ko::GameObject& canvas = ko::GameObject::Create("TapCanvas");
    canvas.AddComponent<ko::Canvas>().sortingOrder = -1;
    ko::GameObject& obj =
        hud_content::Widget("TapButton", canvas, hud_content::Centered({0, -300}, {600, 220}));
    ko::Button& button = hud_content::FaceButton(obj, ko::Color::Hex(0xFF5CA8));
    hud_content::Label(hud_content::Widget("Label", obj, hud_content::Fill(20)), 64).text =
        tap_to_win::kButtonLabel;

    ko::GameObject& stageObj = ko::GameObject::Create("TapToWinStage");
    stageObj.SetActive(false);  // wakes with its reference in place
    stageObj.AddComponent<TapToWinStage>().button = &button;
    stageObj.SetActive(true);
}

const bool kRegistered = ModeTable::Add(ModeRow{
    .mode = tap_to_win::kMode,
    .keyName = "TapToWin",
    .sceneName = tap_to_win::kScene,
    .homePage = 0,
    .timeCount = &matchSeconds,
    .maxPlayerCount = &lobbySize,
    .hud = ModeHud{false, false, false, "Mode_Tips_1", false, false, false},
    .theme = ModeTheme{},
    .simulation = ModeSimulationRule{.baseFailShare = 0.5f},
    .parts =
        ModeParts{.registerContent = [] { ko::SceneManager::Register(tap_to_win::kScene, BuildScene); },
                  .attachBot = [] { ko::GameObject::Create("TapToWinBot").AddComponent<TapToWinBot>(); }},
});

}  // namespace
