#pragma once
// Guess the order's HUD panel: the rounds done ("1/2") and one slot per answer of the round,
// each turning to the lamp's colour when answered right or to a cross when wrong. Round two
// has five answers, round one three.
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"

class GuessOrderPanel : public HudModePanel {
public:
    ko::Ref<ko::GameObject> guessOrderNode;
    ko::Ref<ko::Text> guessRoundText;
    std::vector<ko::Ref<ko::Image>> colorImages;
    int colorImageIndex = 0;                          // the next slot to fill
    std::vector<ko::Ref<ko::GameObject>> colorNodes;  // the slots only round two uses
    int roundIndex = 0;

    void OnMatchStart(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {guessOrderNode}; }

    void Awake() override;
    void OnDestroy() override;

private:
    void StartRound();
    void Mode8GuessRight(int colorIndex);
    void Mode8GuessNotRight();
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildGuessOrderPanel(ko::GameObject& hudCanvas);
