#pragma once
// The candy stage's own small panel: the stage number, a settings corner with the vibration
// switch, and the stage's win and failed panels with their next-stage button.
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class UIStageDirector : public ko::Component {
public:
    static inline UIStageDirector* instance = nullptr;

    ko::Ref<ko::Text> stageText;
    ko::Ref<ko::GameObject> winPanel, failedPanel, settingPanel;
    ko::Ref<ko::Transform> settingBtn;
    ko::Ref<ko::GameObject> vibrateClosedImg;

    void UpdateStageText(int lv);
    void RefreshVibrateStatus();
    void OnVibrateBtnClick();
    void OnSettingBtnClick();
    void ShowResultWin();
    void ShowResultFailed();
    void OnStageStart(int lv);
    void EnterNextStage();
    void ShowResultUI(bool /*isWin*/) {}

    void Awake() override;
    void OnDestroy() override;
};
