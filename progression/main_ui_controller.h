#pragma once
// The home screen: four pages (the season page and three pages of single modes) paged with
// two arrow buttons, the mode buttons of each page, the start button with its fake
// matchmaking wait, the vibration switch, the settings panel with the language picker, the
// one-time rating prompt and the first-launch guide. The page is remembered between visits.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/localization/label_local.h"
#include "platform/device/review_service.h"
#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/ui_guide_director.h"

class MainUIController : public ko::Component {
public:
    static inline MainUIController* Instance = nullptr;
    static constexpr int MAX_PAGE = 4;
    // The matchmaking wait of a single match, seconds.
    static constexpr float kMinMatchingWait = 1.0f;
    static constexpr float kMaxMatchingWait = 3.0f;
    static constexpr float kMatchPointSeconds = 1.5f;
    static constexpr float kRatingDelay = 0.1f;
    // The rating prompt comes after this many played matches.
    static constexpr int kRatingPlayCount = 2;

    int pageIndex = 1;
    bool isSeasonMode = true;
    int chooseLevel = 1;  // the GameMode number of a single match
    std::shared_ptr<ko::AsyncOperation> _AsyncLevelLoadingOperation;
    std::unique_ptr<ko::ReviewManager> _reviewManager;
    std::optional<ko::ReviewInfo> _playReviewInfo;

    // --- set by the scene (missing ones are skipped) ---
    ko::Ref<ko::Button> startBtn, cancelBtn, settingBtn, vibrateBtn, closeLanguageBtn, leftPageBtn,
        rightPageBtn;
    ko::Ref<ko::GameObject> matchingNode;
    ko::Ref<ko::Text> matchPointText;
    std::vector<ko::Ref<ko::GameObject>> modeNodes;         // one per page
    std::vector<ko::Ref<ko::Image>> pageImages;             // one dot per page
    std::vector<ko::Ref<ko::GameObject>> chooseModeImages;  // selection mark per mode, index = mode - 1
    ko::Ref<ko::GameObject> langugeNode;
    ko::Ref<ko::GameObject> settingNode;
    ko::Ref<ko::GameObject> vibrateClosedImg;  // shown while vibration is off
    ko::Ref<LabelLocal> vibrateStateLabel;     // "on" / "off"
    ko::Ref<ko::RectTransform> modeRect;
    ko::Ref<UIGuideDirector> guideDirector;  // the first-launch guide, if the scene has one
    ko::Color pageDotOn = ko::Color::Hex(0x46D36A);
    ko::Color pageDotOff = ko::Color::white();

    // Whether the device has any internet connection. Every match is played on the device.
    static bool NetAvailable() { return true; }
    // The scene of a single match of `chooseLevel`; empty for a number without one.
    static std::string SceneNameOf(int chooseLevel);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void InitModeShow();
    void OnLeftModeBtnClick();
    void OnRightModeBtnClick();
    void OnModeChange(int modeIndex);
    // A mode button pressed by the player (the page's preselection is not one).
    void OnModeBtnClick(int modeIndex);
    void StartGameBtn();
    void EnterGame();
    void NetworkErrorEvent();
    void OnCancelBtn();
    void OnVibrateBtnClick();
    void ShowLanguageNode();
    void HideLanguageNode();
    void OnSettingBtnClick();
    void ShowRating();
    // The back key: closes the panel on top (the language picker, the settings, a matchmaking
    // wait that can be cancelled); false when none is open.
    bool CloseTopPanel();

private:
    void RestorePage();
    void ShowVibrateState();
    // Tells the guide what the player did, while the guide is up.
    void Guide(int index);
    // Puts the guide away while it would cover the season card or the matchmaking card.
    void ShowGuideForPage();
    ko::Routine ShowRatingAfterDelay();
    ko::Routine RequestReview();

    ko::Tween matchPointTween_;
    bool guideStarted_ = false;
};
