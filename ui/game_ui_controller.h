#pragma once
// The heads-up display of every mini-game scene: the lobby counter, the start countdown, the
// match clock, the mode's tip, the counters of participants playing / survived / eliminated,
// the top-five rank rows and the local player's own row, and at the end the win or loss screen
// with its buttons home or on through the season. A mode's own panel comes from the mode's
// folder (ui/hud_mode_panel.h); the HUD starts it, steps it and tells it of the decision.
//
// It listens to the match simulator and the stage controllers on the event bus and decides
// one thing itself: when its clock runs out before the match is decided, the local player
// has lost. Exactly one result screen is shown per match, whoever asks first.
//
// The scene references are set by the content that builds the HUD (content/hud/); any of
// them may be missing, and what would use it is skipped.
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/game_mode.h"
#include "core/localization/label_local.h"
#include "core/mode_table.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"
#include "ui/rank_ui_item.h"

class GameUIController : public ko::Component {
public:
    static inline GameUIController* Instance = nullptr;
    // Whether the device reports any internet reachability.
    static bool NetAvailable();

    // --- common HUD ---------------------------------------------------------------------
    ko::Ref<ko::Button> backMainBtn, confirmBackBtn, cancelBtn, networkBtn;
    ko::Ref<ko::GameObject> confirmNode;
    ko::Ref<ko::Button> winBackMainBtn, failBackMainBtn, skipSeasonAdsBtn;
    // The continue buttons' captions: home outside the season, next level / try again in it.
    ko::Ref<LabelLocal> winBackMainLabel, failBackMainLabel;
    ko::Ref<ko::GameObject> winPanel, failedPanel;
    ko::Ref<ko::Text> winPanelRank;
    // The loss screen: the place reached, what ended the match, and a retry outside the season.
    ko::Ref<ko::Text> failPanelRank, failCauseText;
    ko::Ref<ko::Button> retryBtn;
    // Shown over the clock when it runs out.
    ko::Ref<ko::GameObject> timeUpNode;
    ko::Ref<ko::GameObject> chatNode, rankNode;  // each carries a CanvasGroup
    ko::Ref<ko::GameObject> waitPlayerNode;
    ko::Ref<ko::Text> nowPlayerCount;
    ko::Ref<ko::Text> timeCoutDown;
    ko::Ref<ko::GameObject> gameTimeNode;
    ko::Ref<ko::Text> gameTimeCoutDown;
    ko::Ref<ko::GameObject> modeTipsNode;
    ko::Ref<ko::Text> modeTipsText;
    ko::Ref<RankUIItem> myRankInfo;
    std::vector<ko::Ref<RankUIItem>> rankInfos;
    ko::Ref<ko::Text> winNum, inGameNum, failNum;
    // "This match" under the counters, in season mode (beside the season's alive count).
    ko::Ref<ko::GameObject> countersCaption;
    ko::Ref<ko::GameObject> joystickNode;
    // The ranking and the counters: hidden by the mode panels where a ranking by progress means
    // nothing (HideCounters); entries 3 and 4 also in season mode.
    std::vector<ko::Ref<ko::GameObject>> tugWarHideNode;
    ko::Ref<ko::GameObject> networkErrorNode;
    ko::AudioClipPtr winSound;
    ko::Ref<ko::AudioSource> audioSource;
    ko::ObjectTemplate confettiFXTemplate;
    std::vector<ko::Ref<ko::GameObject>> confettiFXObjs = std::vector<ko::Ref<ko::GameObject>>(3);
    bool checkHudDistance = false;
    float hideHudDistance = 15;
    // Name labels of other participants shown at once, the nearest the camera first.
    int maxNameBars = 7;

    int gameTime = 0;  // whole seconds left on the match clock
    bool isStartGame = false;
    int showCountdown = 0;
    bool endGame = false;
    int winCount = 0, inGameCount = 0, failCount = 0;

    // The mode's own panel, built and driven by the mode's folder; null for the tip alone.
    ko::Ref<HudModePanel> modePanel;
    template <typename Panel>
    Panel* ModePanelAs() const {
        return dynamic_cast<Panel*>(modePanel.get());
    }

    // --- what the mode panels use of the shared HUD -------------------------------------
    // Shows the tip line with `key`'s text until CloseModeTips.
    void ShowModeTips(const std::string& key);
    void CloseModeTips();
    void CloseModeTipsAfter(float seconds);  // the tip's own close, which a new tip cancels
    void HideModeTips();
    // Sets the tip's text without showing it.
    void SetModeTipsText(const std::string& key);
    // The mode panel's reading of the local player's progress; nullopt without one.
    std::optional<float> StageProgress() const;
    // Hides the rank list and the counters, for modes where a ranking by progress means nothing.
    void HideCounters();
    // Sets a panel label's text, shrunk from its design size to fit its box in any language.
    void FitText(ko::Text& label, const std::string& text);
    static void SetSprite(ko::Image& image, const std::string& path);  // kept when not found
    bool PointerPressedThisFrame() const;

    // --- operations ---------------------------------------------------------------------
    void ShowResultUI(bool iswin);
    // The match's outcome was decided (StageComplete): its screen, with its cause.
    void OnMatchDecided(bool isWin);
    void PlayWinSound();
    void SetHudDistance(float hideDistance);
    void CloseWaitTips();
    // What ended the local player's match (a "Result_Cause_*" key), told by the mode before
    // it reports the loss; the first one told counts.
    void SetLoseCause(const std::string& key);
    const std::string& loseCause() const { return loseCause_; }
    // Plays the same mode again (single matches only).
    void RetryBtnClick();

    // Bus handlers.
    void EnterNewPlayer(bool isMine, const std::string& nickName);
    void StartGame();
    void StartCountdown(int seconds);
    void UpdateRankInfo();
    void UpdateMyInfo();
    void RewardVideoSuccess();

    // Buttons.
    void BackMain();
    void WinBackMainBtnClick();
    void FailBackMainBtnClick();
    void OnSkipAdsBtnClick();

    // The joystick's move start and end (red light).
    void OnJoystickMoveStart();
    void OnJoystickMoveEnd();

    // The clock's text, for its rule in one place.
    static std::string ClockText(int seconds);  // "01:00"

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindButtons();
    void ApplySeasonLook();
    void ApplyModeLayout(GameMode mode);
    void UpdateGameTime();
    void CountDownStep();
    void UpdatePlayerCounts();
    void ShowResultWin();
    void ShowResultFailed();
    ko::Routine ConfettiRoutine();
    bool HasSimulator() const;
    GameMode CurrentMode() const;
    // The table's HUD rules of the current mode.
    const ModeHud& CurrentHud() const;
    // Once a way out of the match has been taken, the other buttons do nothing.
    bool Leave();
    // Static: it runs after a level's load may have destroyed this HUD with its scene.
    static void HomeIfTheSeasonEnded();

    void ShowTimeUp();

    ko::Tween tipTween_;
    bool leaving_ = false;
    std::string loseCause_;
    std::unordered_map<const ko::Text*, int> designSizes_;
};
