// The end of a match: the one result screen, the win's jingle, haptics and confetti, and the
// ways out (home, the next season level, the same level again, a video to pass it).
#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/engine/scene.h"
#include "platform/tween/tweens.h"
#include "progression/season_mode_director.h"
#include "services/ads/ads_controller.h"
#include "services/haptics/vibrate_controller.h"
#include "ui/game_ui_controller.h"

namespace {

constexpr float kResultDelay = 0.5f;
constexpr float kTimeUpResultDelay = 1.5f;
// In the tug of war the decision sets off the losing team's fall over the edge, and a boss
// fight's win the boss's fall: the moment the player waits for, so the screen comes after it.
constexpr float kFallResultDelay = 2.0f;
constexpr float kContinueDelay = 1.0f;
constexpr float kContinueDelayWithVideo = 3.0f;

void SetButtonShown(const ko::Ref<ko::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

// The screen lands with a small overshoot-free pop.
void PopIn(ko::GameObject& panel) {
    panel.transform().SetLocalScale({0.85f, 0.85f, 1});
    ko::tween::Scale(panel.transform(), ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
}

float ResultDelay(const ModeHud& hud, bool win, const std::string& loseCause) {
    if (win ? hud.fallBeforeWin : hud.fallBeforeLoss) return kFallResultDelay;
    return loseCause == "Result_Cause_TimeUp" ? kTimeUpResultDelay : kResultDelay;
}

bool RewardedVideoReady() {
    return AdsController::mInstance && AdsController::mInstance->isRewardVideoReadyForPlay;
}

void ShowInterstitial() {
    if (AdsController::mInstance) AdsController::mInstance->ShowInterstitialAd();
}

// The rank the match was decided with; the simulator's current one without a decision.
int ShownRank() {
    if (const MatchOutcome* outcome = CurrentOutcome()) return outcome->rank;
    return FakePlayerManager::Instance ? FakePlayerManager::Instance->MyRank() : 0;
}

}  // namespace

void GameUIController::OnMatchDecided(bool isWin) {
    if (endGame) return;
    if (const MatchOutcome* outcome = CurrentOutcome()) {
        isWin = outcome->win;
        if (!isWin) loseCause_ = std::string(CauseTextKey(outcome->cause));
    }
    ShowResultUI(isWin);
}

void GameUIController::ShowResultUI(bool iswin) {
    if (endGame) return;
    if (modePanel) modePanel->OnMatchEnd(*this);
    endGame = true;
    // What to do next means nothing once the match is decided, and it would cover "Time's up!".
    if (modeTipsNode && modeTipsNode->activeSelf()) CloseModeTips();
    bool knownMode = HasSimulator();
    if (iswin) {
        PlayWinSound();
        if (VibrateController::instance) VibrateController::instance->ContinuousVibrate(1, 5);
        StartCoroutine(ConfettiRoutine());
        Invoke("ShowResultWin", ResultDelay(CurrentHud(), true, {}), [this] { ShowResultWin(); });
        if (winPanelRank) winPanelRank->text = std::to_string(knownMode ? ShownRank() : 0);
    } else {
        // A time-out waits a moment longer, so "Time's up!" and the last shots are seen.
        Invoke("ShowResultFailed", ResultDelay(CurrentHud(), false, loseCause_),
               [this] { ShowResultFailed(); });
    }
    if (std::optional<float> stage = CurrentHud().stageProgress ? StageProgress() : std::nullopt) {
        // The final stage progress and the decision go with the result: an update carries
        // either a progress (while playing) or a decided state, so two of them.
        float progress = *stage;
        FakePlayerManager::Instance->UpdateMinePlayerInfo(progress, PlayerProgressState::InChallenge);
        FakePlayerManager::Instance->UpdateMinePlayerInfo(
            progress, iswin ? PlayerProgressState::Win : PlayerProgressState::Lose);
    }
}

void GameUIController::PlayWinSound() {
    if (!audioSource || !winSound) return;
    audioSource->PlayOneShot(winSound);
}

ko::Routine GameUIController::ConfettiRoutine() {
    const ko::Vector3 points[3] = {{0, 10, 16}, {-8, 10, -16}, {8, 10, -16}};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) co_await ko::WaitForSeconds{0.2f};
        ko::GameObject* fx = confettiFXTemplate.Instantiate(nullptr);
        if (!fx) continue;
        fx->transform().SetPosition(points[i]);
        fx->transform().SetLocalScale({10, 10, 10});
        if (i < confettiFXObjs.size()) confettiFXObjs[i] = fx;
    }
}

void GameUIController::ShowResultWin() {
    if (winPanel) {
        winPanel->SetActive(true);
        PopIn(*winPanel);
    }
    SetButtonShown(winBackMainBtn, false);
    Invoke("ShowWinBackMainBtn", kContinueDelay, [this] { SetButtonShown(winBackMainBtn, true); });
}

void GameUIController::SetLoseCause(const std::string& key) {
    if (endGame || !loseCause_.empty()) return;
    loseCause_ = key;
}

void GameUIController::ShowResultFailed() {
    if (timeUpNode) timeUpNode->SetActive(false);  // the screen says it now
    SetButtonShown(failBackMainBtn, false);
    bool season = SeasonModeDirector::IsSeasonMode();
    SetButtonShown(retryBtn, false);
    if (failPanelRank && HasSimulator()) {
        const FakePlayerManager& sim = *FakePlayerManager::Instance;
        FitText(*failPanelRank, ko::Format(LanguageSetting::GetString("Result_Rank"), ShownRank(),
                                           static_cast<int>(sim.PlayerInfos().size())));
    }
    if (failCauseText) {
        FitText(*failCauseText, loseCause_.empty() ? std::string() : LanguageSetting::GetString(loseCause_));
        if (ko::Transform* box = failCauseText->transform().parent())
            box->gameObject().SetActive(!loseCause_.empty());
    }
    if (failedPanel) {
        failedPanel->SetActive(true);
        PopIn(*failedPanel);
    }
    float delay = kContinueDelay;
    if (SeasonModeDirector::IsSeasonMode() && RewardedVideoReady()) {
        delay = kContinueDelayWithVideo;
        SetButtonShown(skipSeasonAdsBtn, true);
    }
    Invoke("ShowFailBackMainBtn", delay, [this, season] {
        SetButtonShown(failBackMainBtn, true);
        // The season has its own way back into the level.
        SetButtonShown(retryBtn, !season);
    });
}

// --- leaving ---------------------------------------------------------------------------------

bool GameUIController::Leave() {
    // Two fingers on two buttons in one frame must not, say, skip two season levels.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void GameUIController::BackMain() {
    if (!Leave()) return;
    if (SeasonModeDirector::Instance) SeasonModeDirector::Instance->ExitSeasonMode();
    ShowInterstitial();
    ko::SceneManager::LoadScene("Main");
}

void GameUIController::WinBackMainBtnClick() {
    if (!SeasonModeDirector::IsSeasonMode()) {
        BackMain();
        return;
    }
    if (!Leave()) return;
    SeasonModeDirector::Instance->EnterNextLevel();
    ShowInterstitial();
    HomeIfTheSeasonEnded();
}

void GameUIController::FailBackMainBtnClick() {
    if (!SeasonModeDirector::IsSeasonMode()) {
        BackMain();
        return;
    }
    if (!Leave()) return;
    SeasonModeDirector::Instance->EnterCurrentLevel();
    ShowInterstitial();
    HomeIfTheSeasonEnded();
}

void GameUIController::RetryBtnClick() {
    if (SeasonModeDirector::IsSeasonMode() || !HasSimulator()) return;
    std::string scene = ModeTable::SceneName(CurrentMode());
    if (scene.empty() || !Leave()) return;
    ko::SceneManager::LoadScene(scene);
}

void GameUIController::OnSkipAdsBtnClick() {
    if (AdsController::mInstance) AdsController::mInstance->ShowRewardedVideo();
}

void GameUIController::RewardVideoSuccess() {
    if (!SeasonModeDirector::IsSeasonMode() || !Leave()) return;
    SeasonModeDirector::Instance->EnterNextLevel();
    HomeIfTheSeasonEnded();
}

// A season level whose mode has no scene loads nothing and ends the season run; the player
// goes home instead of staying on a result screen whose buttons have been used.
void GameUIController::HomeIfTheSeasonEnded() {
    if (!SeasonModeDirector::IsSeasonMode()) ko::SceneManager::LoadScene("Main");
}
