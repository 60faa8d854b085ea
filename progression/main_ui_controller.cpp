#include "progression/main_ui_controller.h"

#include <array>
#include <string>

#include "core/mode_table.h"
#include "core/user_data_controller.h"
#include "platform/tween/text_typing.h"
#include "progression/season_mode_director.h"
#include "services/ads/ads_controller.h"
#include "services/haptics/vibrate_controller.h"

using ko::SetShown;

namespace {

// The mode each single-mode page shows first.
// The tile selected when a page shows: the mode last picked there (the one just played, back
// from a match), else the page's first.
int PageChosenMode(int page) {
    std::vector<GameMode> modes = ModeTable::ModesOnPage(page);
    if (modes.empty()) return 0;
    int last = UserDataController::GetHomeChosenMode();
    for (GameMode mode : modes)
        if (static_cast<int>(mode) == last) return last;
    return static_cast<int>(modes.front());
}

// What the guide hears from the home.
constexpr int kGuidePaged = 0;
// Sent both for a pressed mode button and for the start button.
constexpr int kGuideChose = 1;
constexpr int kGuideMatchBegins = 2;

// The key under which the delayed start is scheduled; StartGameBtn asks IsInvoking for the same
// key to see whether a wait is running.
constexpr const char* kEnterGame = "EnterGame";

void SetShown(const ko::Ref<ko::Button>& button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void OnClick(const ko::Ref<ko::Button>& button, MainUIController* home, void (MainUIController::*op)()) {
    if (!button) return;
    // The handler holds a Ref and tests it before the call, so a click that comes after the home
    // is gone does nothing.
    ko::Ref<MainUIController> self(home);
    button->onClick.Connect([self, op] {
        if (self) (self.get()->*op)();
    });
}

}  // namespace

std::string MainUIController::SceneNameOf(int level) {
    const ModeRow* row = ModeTable::Find(level);
    // Only the modes the home shows are chosen from it.
    return row && row->homePage != 0 ? row->sceneName : std::string();
}

// --- life cycle ------------------------------------------------------------------------------

void MainUIController::Awake() {
    Instance = this;
    RestorePage();
    OnClick(leftPageBtn, this, &MainUIController::OnLeftModeBtnClick);
    OnClick(rightPageBtn, this, &MainUIController::OnRightModeBtnClick);
}

void MainUIController::Start() {
    if (AdsController::mInstance) AdsController::mInstance->HideBanner();
    OnClick(startBtn, this, &MainUIController::StartGameBtn);
    OnClick(cancelBtn, this, &MainUIController::OnCancelBtn);
    OnClick(settingBtn, this, &MainUIController::ShowLanguageNode);
    OnClick(closeLanguageBtn, this, &MainUIController::HideLanguageNode);
    OnClick(vibrateBtn, this, &MainUIController::OnVibrateBtnClick);
    ShowVibrateState();
    if (matchPointText) {
        matchPointTween_ = ko::tween::TypeText(*matchPointText, "...", kMatchPointSeconds)
                               .SetEase(ko::Ease::Linear)
                               .SetLoops(-1);
    }
    // The guide walks a new player through the first match only.
    if (guideDirector && UserDataController::PlayCount() == 0) {
        guideDirector->GuideCanvasChk();
        guideStarted_ = guideDirector->IsShown();
        ShowGuideForPage();
    }
    if (UserDataController::PlayCount() == kRatingPlayCount) ShowRating();
}

void MainUIController::Update() {
    if (_AsyncLevelLoadingOperation && !_AsyncLevelLoadingOperation->isDone()) {
        ko::Debug::Log(ko::Format("loading {0}: {1}", _AsyncLevelLoadingOperation->sceneName(),
                                  _AsyncLevelLoadingOperation->progress()));
    }
}

void MainUIController::OnDestroy() {
    matchPointTween_.Kill();
    if (Instance == this) Instance = nullptr;
}

// --- pages -----------------------------------------------------------------------------------

void MainUIController::RestorePage() {
    pageIndex = UserDataController::GetHomePageIndex();
    // A stored page out of range (a damaged or older save) starts on the first page.
    if (pageIndex > MAX_PAGE || pageIndex < 1) {
        pageIndex = 1;
        UserDataController::SetHomePageIndex(1);
    }
    InitModeShow();
}

void MainUIController::InitModeShow() {
    isSeasonMode = false;
    for (const auto& node : modeNodes) SetShown(node, false);
    for (const auto& dot : pageImages)
        if (dot) dot->color = pageDotOff;

    auto page = static_cast<size_t>(pageIndex - 1);
    if (page < modeNodes.size()) SetShown(modeNodes[page], true);
    if (page < pageImages.size() && pageImages[page]) pageImages[page]->color = pageDotOn;

    if (pageIndex == 1) {
        isSeasonMode = true;
    } else {
        OnModeChange(PageChosenMode(pageIndex));
    }
    UserDataController::SetHomePageIndex(pageIndex);
    ShowGuideForPage();
}

void MainUIController::OnLeftModeBtnClick() {
    // The arrows wrap round: left from page 1 goes to 4, and right from page 4 goes to 1.
    pageIndex = pageIndex <= 1 ? MAX_PAGE : pageIndex - 1;
    InitModeShow();
    Guide(kGuidePaged);
}

void MainUIController::OnRightModeBtnClick() {
    pageIndex = pageIndex >= MAX_PAGE ? 1 : pageIndex + 1;
    InitModeShow();
    Guide(kGuidePaged);
}

void MainUIController::OnModeChange(int modeIndex) {
    chooseLevel = modeIndex;
    for (const auto& mark : chooseModeImages) SetShown(mark, false);
    // Mode 3 has its mark at index 2. Zero would wrap to a huge unsigned index, which the checks
    // below reject.
    auto mark = static_cast<size_t>(modeIndex - 1);
    if (modeIndex >= 1 && mark < chooseModeImages.size()) SetShown(chooseModeImages[mark], true);
}

void MainUIController::OnModeBtnClick(int modeIndex) {
    OnModeChange(modeIndex);
    UserDataController::SetHomeChosenMode(modeIndex);
    Guide(kGuideChose);
}

// --- starting a match ------------------------------------------------------------------------

void MainUIController::StartGameBtn() {
    SetShown(matchingNode, true);
    SetShown(cancelBtn, false);
    Guide(kGuideChose);
    ShowGuideForPage();
    // One start at a time: a wait already running (even behind a cancelled panel) goes on.
    if (IsInvoking(kEnterGame) || _AsyncLevelLoadingOperation) return;
    if (isSeasonMode) {
        EnterGame();
    } else {
        Invoke(kEnterGame, ko::Random::Range(kMinMatchingWait, kMaxMatchingWait), [this] { EnterGame(); });
    }
}

void MainUIController::EnterGame() {
    Guide(kGuideMatchBegins);
    if (isSeasonMode) {
        SeasonModeDirector::EnterSeasonMode();
        return;
    }
    std::string scene = SceneNameOf(chooseLevel);
    // A kept operation also makes StartGameBtn refuse further starts, and Update logs its progress
    // until it is done.
    if (!scene.empty()) _AsyncLevelLoadingOperation = ko::SceneManager::LoadSceneAsync(scene);
    // A mode without a scene loads nothing; the player can close the panel again.
    if (!_AsyncLevelLoadingOperation) NetworkErrorEvent();
}

void MainUIController::NetworkErrorEvent() {
    SetShown(cancelBtn, true);
}

void MainUIController::OnCancelBtn() {
    SetShown(matchingNode, false);
    ShowGuideForPage();
}

// --- settings --------------------------------------------------------------------------------

void MainUIController::OnVibrateBtnClick() {
    bool enabled = !UserDataController::GetVibrate();
    UserDataController::SetVibrate(enabled);
    ShowVibrateState();
    // The controller holds its own flag, so a change has to reach it as well as the stored
    // setting.
    if (VibrateController::instance) VibrateController::instance->virateEnabled = enabled;
}

void MainUIController::ShowVibrateState() {
    bool enabled = UserDataController::GetVibrate();
    SetShown(vibrateClosedImg, !enabled);
    if (vibrateStateLabel) {
        vibrateStateLabel->key = enabled ? "Home_Vibration_On" : "Home_Vibration_Off";
        vibrateStateLabel->OnLocalize();
    }
}

void MainUIController::ShowLanguageNode() {
    SetShown(langugeNode, true);
}

void MainUIController::HideLanguageNode() {
    SetShown(langugeNode, false);
}

void MainUIController::OnSettingBtnClick() {
    if (settingNode) settingNode->SetActive(!settingNode->activeSelf());
}

bool MainUIController::CloseTopPanel() {
    // Tests activeInHierarchy, so a panel hidden through its parent does not count as open. One
    // call closes one panel, the language picker first.
    auto shown = [](const auto& node) { return node && node->activeInHierarchy(); };
    if (shown(langugeNode)) {
        HideLanguageNode();
        return true;
    }
    if (shown(settingNode)) {
        OnSettingBtnClick();
        return true;
    }
    if (shown(matchingNode) && cancelBtn && cancelBtn->gameObject().activeInHierarchy()) {
        OnCancelBtn();
        return true;
    }
    return false;
}

// --- guide -----------------------------------------------------------------------------------

void MainUIController::ShowGuideForPage() {
    if (!guideStarted_ || !guideDirector || !guideDirector->guideCanvas) return;
    // The bubbles point at the pager, the tiles and the start button: none of them over the
    // season card (only the pager's) or over the matchmaking card, which has its own glow.
    bool matching = matchingNode && matchingNode->activeSelf();
    bool seasonPage = pageIndex == 1 && guideDirector->curStep >= 2;
    guideDirector->guideCanvas->SetActive(!matching && !seasonPage);
}

void MainUIController::Guide(int index) {
    // Also while put away over the matchmaking card: the match beginning ends its last step.
    if (guideDirector && (guideStarted_ || guideDirector->IsShown())) guideDirector->OnBaseSelected(index);
}
