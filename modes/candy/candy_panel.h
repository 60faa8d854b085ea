#pragma once
// The candy's part of the HUD: no panel of its own, but the tip follows the choice of a candy
// ("choose a candy", then the tracing tip for its three seconds), and the player's own row
// shows the candy's progress (tracing 70 %, freeing the pieces 30 %) instead of the
// simulator's record.
#include <optional>

#include "ui/hud_mode_panel.h"

class CandyPanel : public HudModePanel {
public:
    static constexpr float kTipSeconds = 3.0f;

    void OnMatchStart(GameUIController& hud) override;
    std::optional<float> StageProgress() const override;

    void Awake() override;
    void OnDestroy() override;

private:
    void Mode1WaitChoose();
    void Mode1ChooseComplete();
};

// Adds the candy's part to the HUD's canvas (the table's hand-over).
void BuildCandyPanel(ko::GameObject& hudCanvas);
