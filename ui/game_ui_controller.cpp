// The common HUD: life cycle, lobby counter, countdown, match clock, tips, counters, the rank
// rows and the joystick. The result screens live in game_ui_result.cpp; each mode's own panel
// lives in the mode's folder (ui/hud_mode_panel.h).
#include "ui/game_ui_controller.h"

#include <cstdio>

#include "core/event_center.h"
#include "core/localization/language_setting.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "match/match_outcome.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/generated_sounds.h"
#include "platform/input/input.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "progression/season_mode_director.h"
#include "services/ads/ads_controller.h"
#include "ui/text_fit.h"

using ko::SetShown;
using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::EventCenter;

namespace {

constexpr float kTipSeconds = 3.0f;
constexpr float kPopSeconds = 0.4f;
// Only the tip at match start grows from this scale; ShowModeTips goes on from whatever scale the
// node has.
constexpr ko::Vector3 kTipHiddenScale{0.001f, 0.001f, 0.0f};
constexpr ko::Vector3 kShrunkScale{0.01f, 0.01f, 0.01f};

// Changes the look without deactivating the node, unlike SetShown. A null node or one without a
// CanvasGroup is left alone.
void SetGroupAlpha(const ko::Ref<ko::GameObject>& node, float alpha) {
    if (!node) return;
    if (auto* group = node->GetComponent<ko::CanvasGroup>()) group->alpha = alpha;
}

// Pads but never truncates: 5 gives "05", 120 gives "120".
std::string TwoDigits(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

}  // namespace

// --- life cycle ------------------------------------------------------------------------------

void GameUIController::Awake() {
    // Every listener added here has its counterpart in OnDestroy. Add or remove them in pairs, or
    // an event could reach a controller that is gone.
    Instance = this;
    EventCenter::AddListener(EGameEvent::eGameEvent_EnterNewPlayer, this, &GameUIController::EnterNewPlayer);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartGame, this, &GameUIController::StartGame);
    EventCenter::AddListener(EGameEvent::eGameEvent_StartCountdown, this, &GameUIController::StartCountdown);
    EventCenter::AddListener(EGameEvent::eGameEvent_RankInfoUpdate, this, &GameUIController::UpdateRankInfo);
    EventCenter::AddListener(EGameEvent::eGameEvent_UpdateMyInfo, this, &GameUIController::UpdateMyInfo);
    EventCenter::AddListener(EGameEvent::StageComplete, this, &GameUIController::OnMatchDecided);
    EventCenter::AddListener(EGameEvent::eGameEvent_RewardVideoSuccess, this,
                             &GameUIController::RewardVideoSuccess);
}

void GameUIController::OnDestroy() {
    // Another controller may have set Instance in its own Awake by now; its pointer must survive
    // this one's end.
    if (Instance == this) Instance = nullptr;
    EventCenter::RemoveListener(EGameEvent::eGameEvent_EnterNewPlayer, this,
                                &GameUIController::EnterNewPlayer);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartGame, this, &GameUIController::StartGame);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_StartCountdown, this,
                                &GameUIController::StartCountdown);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_RankInfoUpdate, this,
                                &GameUIController::UpdateRankInfo);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_UpdateMyInfo, this, &GameUIController::UpdateMyInfo);
    EventCenter::RemoveListener(EGameEvent::StageComplete, this, &GameUIController::OnMatchDecided);
    EventCenter::RemoveListener(EGameEvent::eGameEvent_RewardVideoSuccess, this,
                                &GameUIController::RewardVideoSuccess);
}

void GameUIController::Start() {
    if (AdsController::mInstance) AdsController::mInstance->ShowBanner();
    BindButtons();
    SetShown(joystickNode, CurrentHud().joystick);
    bool season = SeasonModeDirector::IsSeasonMode();
    if (winBackMainLabel) winBackMainLabel->key = season ? "Result_Next" : "Result_Home";
    if (failBackMainLabel) failBackMainLabel->key = season ? "Result_Retry" : "Result_Home";
    if (season) ApplySeasonLook();
}

void GameUIController::BindButtons() {
    // The handlers capture a Ref instead of a bare this and test it at each click, because a
    // button may outlive the controller.
    ko::Ref<GameUIController> self(this);
    // Skips buttons the scene does not provide, so one controller can serve differing layouts.
    auto bind = [&self](const ko::Ref<ko::Button>& button, void (GameUIController::*handler)()) {
        if (!button) return;
        button->onClick.Connect([self, handler] {
            if (self) (self.get()->*handler)();
        });
    };
    // The back button only opens the confirmation; BackMain runs from the confirm button. The
    // network button below goes there directly.
    if (backMainBtn) {
        backMainBtn->onClick.Connect([self] {
            if (self) SetShown(self->confirmNode, true);
        });
    }
    bind(confirmBackBtn, &GameUIController::BackMain);
    if (cancelBtn) {
        cancelBtn->onClick.Connect([self] {
            if (self) SetShown(self->confirmNode, false);
        });
    }
    bind(networkBtn, &GameUIController::BackMain);
    bind(winBackMainBtn, &GameUIController::WinBackMainBtnClick);
    bind(failBackMainBtn, &GameUIController::FailBackMainBtnClick);
    bind(skipSeasonAdsBtn, &GameUIController::OnSkipAdsBtnClick);
    bind(retryBtn, &GameUIController::RetryBtnClick);
}

void GameUIController::ApplySeasonLook() {
    // The season bar takes the place of the chat and the rank list; both keep working unseen.
    SetGroupAlpha(chatNode, 0);
    SetGroupAlpha(rankNode, 0);
    SetShown(waitPlayerNode, false);
    if (backMainBtn) {
        if (auto* icon = backMainBtn->GetComponent<ko::Image>()) SetSprite(*icon, "UITexture/UI_Icon_Home");
    }
    if (gameTimeNode) {
        if (auto* rect = gameTimeNode->GetComponent<ko::RectTransform>()) rect->anchoredPosition = {0, -300};
    }
    // The size check lets a scene list fewer nodes than these two indices need.
    for (size_t i : {size_t{3}, size_t{4}})
        if (i < tugWarHideNode.size()) SetShown(tugWarHideNode[i], false);
    SetShown(countersCaption, true);
}

void GameUIController::Update() {
    // Counting waits for StartGame, while the mode's panel is updated every frame, before the
    // match starts too.
    if (isStartGame) UpdatePlayerCounts();
    if (modePanel) modePanel->HudUpdate(*this);
}

// --- simulator -------------------------------------------------------------------------------

bool GameUIController::HasSimulator() const {
    return FakePlayerManager::Instance != nullptr;
}

GameMode GameUIController::CurrentMode() const {
    // Without a simulator no mode's panel applies.
    return HasSimulator() ? FakePlayerManager::Instance->mode : static_cast<GameMode>(0);
}

bool GameUIController::NetAvailable() {
    // The game never goes online; every match is played on the device.
    return true;
}

// --- lobby and countdown ---------------------------------------------------------------------

void GameUIController::EnterNewPlayer(bool /*isMine*/, const std::string& /*nickName*/) {
    // The event's arguments are ignored and the count is read from the simulator, so a repeated
    // event cannot make the number drift.
    if (!nowPlayerCount || !HasSimulator()) return;
    nowPlayerCount->text = ko::Format("({0}/{1})", FakePlayerManager::Instance->joinedPlayerCount,
                                      FakePlayerManager::Instance->MaxPlayerCount());
}

void GameUIController::CloseWaitTips() {
    SetShown(waitPlayerNode, false);
}

void GameUIController::StartCountdown(int seconds) {
    SetShown(waitPlayerNode, false);
    // The remaining number lives in this field and CountDownStep walks it down: 3 shows 3, 2 and 1
    // a second apart and clears the label at the next step.
    showCountdown = seconds;
    CountDownStep();
}

void GameUIController::CountDownStep() {
    // Without a label the chain ends here, so there is no tick sound either.
    if (!timeCoutDown) return;
    // Ends the chain, and also covers a countdown started with zero or less.
    if (showCountdown <= 0) {
        timeCoutDown->text.clear();
        return;
    }
    timeCoutDown->text = std::to_string(showCountdown);
    // Each number lands with a beat: a pop from large and a tick.
    ko::Transform& t = timeCoutDown->transform();
    // An unfinished pop on the same transform would fight the new one over the scale.
    ko::tween::KillTweensOf(t);
    t.SetLocalScale({1.6f, 1.6f, 1});
    ko::tween::Scale(t, ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
    ko::AudioSystem::PlayClip(ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kBeep)));
    // The number drops only when the second is over, so each one stays up for the whole step.
    Invoke("CountDownStep", 1.0f, [this] {
        --showCountdown;
        CountDownStep();
    });
}

// --- match start, clock and tips -------------------------------------------------------------

void GameUIController::StartGame() {
    SetShown(waitPlayerNode, false);
    SetShown(rankNode, true);
    UpdateRankInfo();  // filled as they show, not blank until the first ranking of the match
    // Wipes a number still standing when the match starts before the countdown has cleared itself.
    if (timeCoutDown) timeCoutDown->text.clear();
    // Both isStartGame and gameTime must be set before UpdateGameTime below, which returns at once
    // without them.
    isStartGame = true;
    // Fractions of a second are dropped. With no simulator the time is 0, so the clock never
    // starts and no time-up follows.
    gameTime = HasSimulator() ? static_cast<int>(FakePlayerManager::Instance->ModeTimeCount()) : 0;
    // Shown before UpdateGameTime on purpose: that call hides the node again for modes with their
    // own clock, and the reverse order would leave it visible.
    SetShown(gameTimeNode, true);
    UpdateGameTime();

    if (modeTipsNode) {
        // A shrink still running from CloseModeTips would pull on the same scale and hide the node
        // when it finished.
        tipTween_.Kill();
        modeTipsNode->transform().SetLocalScale(kTipHiddenScale);
        modeTipsNode->SetActive(true);
        tipTween_ = ko::tween::Scale(modeTipsNode->transform(), ko::Vector3::one(), kPopSeconds)
                        .SetEase(ko::Ease::OutQuad);
    }
    ApplyModeLayout(CurrentMode());
    // Scheduled by name, so ShowModeTips can cancel it when a later tip takes over.
    Invoke("CloseModeTips", kTipSeconds, [this] { CloseModeTips(); });

    // The rank node was activated above; in season mode it has to stay active but invisible, so
    // its alpha is set to 0 once more.
    if (SeasonModeDirector::IsSeasonMode()) {
        SetGroupAlpha(chatNode, 0);
        SetGroupAlpha(rankNode, 0);
        SetShown(waitPlayerNode, false);
    }
}

void GameUIController::ApplyModeLayout(GameMode mode) {
    const ModeRow* row = ModeTable::Find(mode);
    // A mode without a table row gets a default ModeHud. An empty tip key leaves the tip's text as
    // it was.
    const ModeHud hud = row ? row->hud : ModeHud{};
    if (!hud.tipKey.empty() && modeTipsText) FitText(*modeTipsText, LanguageSetting::GetString(hud.tipKey));
    // Without a simulator no mode is being played, and no panel starts.
    if (modePanel && HasSimulator()) modePanel->OnMatchStart(*this);
}

void GameUIController::HideCounters() {
    for (auto& node : tugWarHideNode) SetShown(node, false);
    SetShown(countersCaption, false);
}

// Hides the tip at once, without the shrink that CloseModeTips plays.
void GameUIController::HideModeTips() {
    SetShown(modeTipsNode, false);
}

// Replaces the words only: it neither shows the tip nor touches a scheduled close. ShowModeTips
// does both.
void GameUIController::SetModeTipsText(const std::string& key) {
    if (modeTipsText) FitText(*modeTipsText, LanguageSetting::GetString(key));
}

const ModeHud& GameUIController::CurrentHud() const {
    // Static because the method returns a reference, which must stay valid after the call when the
    // mode has no row.
    static const ModeHud kNone;
    const ModeRow* row = ModeTable::Find(CurrentMode());
    return row ? row->hud : kNone;
}

// 125 seconds give "02:05". Minutes are not wrapped into hours, so 6000 gives "100:00".
std::string GameUIController::ClockText(int seconds) {
    return ko::Format("{0}:{1}", TwoDigits(seconds / 60), TwoDigits(seconds % 60));
}

// Writes the time left, takes one second off and schedules itself again while any remains, so each
// call starts at most one further call. When the time is used up it goes on to the end of the
// match.
void GameUIController::UpdateGameTime() {
    if (CurrentHud().ownClock) {
        SetShown(gameTimeNode, false);  // the mode keeps its own time
        return;
    }
    // Keeps the chain from starting before StartGame or for a match without a time limit.
    if (!isStartGame || gameTime <= 0) return;
    if (gameTimeCoutDown) gameTimeCoutDown->text = ClockText(gameTime);
    --gameTime;
    if (gameTime > 0) {
        Invoke("UpdateGameTime", 1.0f, [this] { UpdateGameTime(); });
        return;
    }
    // The clock stays at 00:00 under "Time's up!" while the result comes in.
    if (gameTimeCoutDown) gameTimeCoutDown->text = ClockText(0);
    // Some modes decide their own end.
    if (endGame || CurrentHud().endsItself) return;
    ShowTimeUp();
    // If either call returns true, showing the result is left to others. Only when both return
    // false does this method put up the loss itself, so the result is not shown twice.
    if (DecideMatch(false, OutcomeCause::TimeUp) || MatchDecided()) return;
    // A scene without a match simulator has nobody to decide: the clock's loss is shown as is.
    SetLoseCause(std::string(CauseTextKey(OutcomeCause::TimeUp)));
    ShowResultUI(false);
}

void GameUIController::ShowTimeUp() {
    if (!timeUpNode) return;
    timeUpNode->SetActive(true);
    ko::Transform& t = timeUpNode->transform();
    // The same pop as the countdown's: stop older tweens first, then start large and settle in 0.3
    // s.
    ko::tween::KillTweensOf(t);
    t.SetLocalScale({1.5f, 1.5f, 1});
    ko::tween::Scale(t, ko::Vector3::one(), 0.3f).SetEase(ko::Ease::OutQuad);
    ko::AudioSystem::PlayClip(ko::Resources::Load<ko::AudioClip>(std::string(ko::sounds::kBeep)));
}

void GameUIController::ShowModeTips(const std::string& key) {
    // A close scheduled for the previous tip would cut this one short. No new close is scheduled
    // here, so the tip stays until CloseModeTips, CloseModeTipsAfter or HideModeTips is called.
    CancelInvoke("CloseModeTips");
    if (modeTipsText) FitText(*modeTipsText, LanguageSetting::GetString(key));
    if (!modeTipsNode) return;
    tipTween_.Kill();
    modeTipsNode->SetActive(true);
    // The scale is not reset first: a tip already at full size just changes its words, one caught
    // while shrinking grows back.
    tipTween_ = ko::tween::Scale(modeTipsNode->transform(), ko::Vector3::one(), kPopSeconds)
                    .SetEase(ko::Ease::OutQuad);
}

void GameUIController::CloseModeTips() {
    if (!modeTipsNode) return;
    tipTween_.Kill();
    // The callback holds its own copy of the reference, so it needs nothing from the controller
    // when the tween ends.
    ko::Ref<ko::GameObject> node = modeTipsNode;
    // The node is deactivated only after the shrink has ended; doing it at once would make the tip
    // vanish without the animation.
    tipTween_ = ko::tween::Scale(modeTipsNode->transform(), kShrunkScale, kPopSeconds)
                    .SetEase(ko::Ease::OutQuad)
                    .OnComplete([node] { SetShown(node, false); });
}

// Uses the same name as the close in StartGame, so ShowModeTips cancels this one too. Call it
// after ShowModeTips, not before.
void GameUIController::CloseModeTipsAfter(float seconds) {
    Invoke("CloseModeTips", seconds, [this] { CloseModeTips(); });
}

// An empty result means there is no panel or the panel has no figure to give; UpdateMyInfo then
// leaves the player's row as it is.
std::optional<float> GameUIController::StageProgress() const {
    return modePanel ? modePanel->StageProgress() : std::nullopt;
}

void GameUIController::OnJoystickMoveStart() {
    EventCenter::Broadcast(EGameEvent::eGameEvent_PlayerMoveStateChanged, true);
}

void GameUIController::OnJoystickMoveEnd() {
    EventCenter::Broadcast(EGameEvent::eGameEvent_PlayerMoveStateChanged, false);
}

// --- counters and rank rows ------------------------------------------------------------------

void GameUIController::UpdatePlayerCounts() {
    if (!HasSimulator()) return;
    // Recounted from zero each time, so a player who changes state moves from one figure to
    // another without bookkeeping. A state outside the three cases counts nowhere.
    inGameCount = winCount = failCount = 0;
    for (const PlayerInfo* info : FakePlayerManager::Instance->PlayerInfos()) {
        switch (info->state) {
            case PlayerProgressState::InChallenge:
                ++inGameCount;
                break;
            case PlayerProgressState::Win:
                ++winCount;
                break;
            case PlayerProgressState::Lose:
                ++failCount;
                break;
        }
    }
    if (inGameNum) inGameNum->text = std::to_string(inGameCount);
    if (winNum) winNum->text = std::to_string(winCount);
    if (failNum) failNum->text = std::to_string(failCount);
}

void GameUIController::UpdateRankInfo() {
    if (!HasSimulator()) return;
    const auto& infos = FakePlayerManager::Instance->PlayerInfos();
    // Row i shows entry i of the simulator's list, for at most five rows and no more than there
    // are rows or players. Empty row slots are skipped.
    for (size_t i = 0; i < 5 && i < rankInfos.size() && i < infos.size(); ++i) {
        if (!rankInfos[i]) continue;
        rankInfos[i]->InitRankInfo(infos[i]->nickName, infos[i]->progress);
        rankInfos[i]->ShowState(infos[i]->state);
    }
    // The own row's place is the list's: a ranking that moves the player moves it too, even
    // before the player's own record changes again.
    int place = FakePlayerManager::Instance->MyRank();
    // A place of 0 or less is not written, so the row keeps its last number.
    if (myRankInfo && myRankInfo->rankIndex && place > 0) myRankInfo->rankIndex->text = std::to_string(place);
}

void GameUIController::UpdateMyInfo() {
    if (!HasSimulator() || !myRankInfo) return;
    FakePlayerManager& sim = *FakePlayerManager::Instance;
    const PlayerInfo* mine = sim.MyPlayerInfo();
    // The progress has two sources: normally the simulator's record, but for modes with
    // stageProgress the panel's figure, which is first written back to the simulator and then
    // shown.
    if (!CurrentHud().stageProgress) {
        if (mine)
            myRankInfo->InitMyRankInfo(LanguageSetting::GetString("PlayerName_You"), mine->progress,
                                       sim.MyRank());
    } else {
        std::optional<float> progress = StageProgress();
        if (!progress) return;
        // Stops once the game has ended, because this write would set a player who has won or lost
        // back to InChallenge.
        if (!endGame) sim.UpdateMinePlayerInfo(*progress, PlayerProgressState::InChallenge);
        myRankInfo->InitMyRankInfo(LanguageSetting::GetString("PlayerName_You"), *progress, sim.MyRank());
    }
    // Without a record for the local player there is no state to show and no row to look for.
    if (!mine) return;
    myRankInfo->ShowState(mine->state);
    // The local player's row in the list shows the same figure at the same moment; the other
    // rows keep the figures of the last ranking, so the list stays in its order.
    const auto& infos = sim.PlayerInfos();
    for (size_t i = 0; i < 5 && i < rankInfos.size() && i < infos.size(); ++i) {
        // The player's row is found by comparing record pointers, not names, which could repeat. A
        // player below the fifth place matches none, and the list stays untouched.
        if (infos[i] != mine || !rankInfos[i]) continue;
        std::optional<float> stage = CurrentHud().stageProgress ? StageProgress() : std::nullopt;
        // Falls back to the recorded progress when the mode has no stage figure or the panel gives
        // none.
        float shown = stage ? *stage : mine->progress;
        rankInfos[i]->InitRankInfo(mine->nickName, shown);
        rankInfos[i]->ShowState(mine->state);
    }
}

void GameUIController::FitText(ko::Text& label, const std::string& text) {
    // Remembers the font size the label had on its first call; try_emplace never overwrites it. A
    // label designed at 40 and shrunk to 30 for a long text therefore starts from 40 again for the
    // next one instead of getting ever smaller.
    auto [it, fresh] = designSizes_.try_emplace(&label, label.fontSize);
    (void)fresh;
    auto* rect = label.GetComponent<ko::RectTransform>();
    // No rectangle means no box to fit into, so the text goes in at the current size.
    if (!rect) {
        label.text = text;
        return;
    }
    ko::Vector2 box = rect->size();
    // Wrapped text can grow downwards, so the box height limits it; a single line is limited by
    // the width.
    if (label.wrap) {
        text_fit::SetShrunkWrapped(label, text, it->second, box.y);
    } else {
        text_fit::SetShrunk(label, text, it->second, box.x);
    }
}

void GameUIController::SetHudDistance(float hideDistance) {
    checkHudDistance = true;
    hideHudDistance = hideDistance;
}

void GameUIController::SetSprite(ko::Image& image, const std::string& path) {
    // If nothing loads for the path, the image keeps its present sprite instead of going blank.
    if (auto sprite = ko::Resources::Load<ko::Sprite>(path)) image.sprite = sprite;
}

bool GameUIController::PointerPressedThisFrame() const {
    return ko::Input::GetPointerDown();
}
