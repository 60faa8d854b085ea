#pragma once
// The card duel's HUD panel: the call to tap, the throws left, and the two timing sliders (the
// spin, then the strength). The stage shows a slider with its events; a tap stops it and its
// score goes back to the stage on the bus. The knob swings between -380 and 380.
#include <string>
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"

class CardGamePanel : public HudModePanel {
public:
    ko::Ref<ko::GameObject> cardUINode;
    ko::Ref<ko::Text> cardTips;
    ko::Ref<ko::GameObject> rotationStageNode;
    ko::Ref<ko::Image> rotationImage;
    bool updateRotationImage = false;
    ko::Ref<ko::GameObject> strengthStageNode;
    ko::Ref<ko::Image> strengthImage;
    bool updateStrengthImage = false;
    bool isAddBar = false;  // the knob runs right
    float nextX = 0;
    float cardBarSpeed = 200;
    std::vector<ko::Ref<ko::Image>> cardNumImages;
    int useCardNum = 0;  // cards thrown so far

    // A knob's score where it stopped: 100 in the green heart, 70 in the yellow band, else 20.
    static int GetSuccess(float x);

    void ShowJudgeRotationStage();
    void ShowJudgeStrengthStage();
    // Stops the running slider as a tap does, and reports its score.
    void StopCardUI();

    void OnMatchStart(GameUIController& hud) override;
    void HudUpdate(GameUIController& hud) override;
    void OnMatchEnd(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {cardUINode}; }

    void Awake() override;
    void OnDestroy() override;

private:
    void SetTips(const std::string& key);
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildCardGamePanel(ko::GameObject& hudCanvas);
