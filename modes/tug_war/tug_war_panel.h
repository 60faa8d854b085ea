#pragma once
// The tug of war's HUD panel: the teams' standing, and the tapping bar, a small timing game
// of its own. The power fill drains, faster as the match goes on; a tap adds to it; a gold
// window slides along the bar, and the marker on the fill's edge entering or leaving it is
// told on the bus (the pull counts only inside). Once the match is decided the panel fades,
// so the losers' fall is seen whole.
#include <vector>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "ui/hud_mode_panel.h"

class TugWarPanel : public HudModePanel {
public:
    static constexpr float kFadeSeconds = 0.35f;

    ko::Ref<ko::GameObject> barObj;
    ko::Ref<ko::Image> barLeftImage, markImage, rangeImage, myTeamFill;
    float barTime = 0, addChangeRange = 0;
    int changeRange = 0;   // seconds until the window moves again
    bool isRange = false;  // the marker is inside the window

    // The marker's anchored x for a power fill.
    static float MarkerX(float fill);
    // The drain speed after `barTime` seconds (units of 1/800 of the bar per second).
    static float DrainSpeed(float barTime);

    bool started() const { return started_; }
    // A tap's power.
    void TouchBar();

    void OnMatchStart(GameUIController& hud) override;
    void HudUpdate(GameUIController& hud) override;
    void OnMatchEnd(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {barObj}; }

private:
    void UpdateMarkImagePosition();
    void OnTestingRange();
    void InitChangeRange();

    bool started_ = false;
    ko::Tween rangeTween_, fadeTween_;
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildTugWarPanel(ko::GameObject& hudCanvas);
