#pragma once
// The boss fight's HUD panel: the runner's health bar with the steering hint during the run,
// and from the fight on the boss's bar and "VS" beside it. A bar turns to its warning look at
// 30 % once the fight has begun.
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"

class BossFightPanel : public HudModePanel {
public:
    static constexpr const char* kWarningBarSprite = "UITexture/No10_R_1";
    static constexpr float kWarningFill = 0.3f;
    static constexpr float kHintSeconds = 3.0f;  // the steering hint's time, as the tip's

    ko::Ref<ko::GameObject> playerFightBar;
    ko::Ref<ko::Image> playerFightFill;
    ko::Ref<ko::GameObject> bossFightBar;
    ko::Ref<ko::Image> bossFightFill;
    ko::Ref<ko::Text> vsFightText;
    ko::Ref<ko::GameObject> bossFightMoveTips;
    bool isFight = false;

    void OnMatchStart(GameUIController& hud) override;
    void HudUpdate(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> FixedPanels() const override {
        return {playerFightBar, bossFightBar};
    }

    void Awake() override;
    void OnDestroy() override;

private:
    void Mode10StartFight();
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildBossFightPanel(ko::GameObject& hudCanvas);
