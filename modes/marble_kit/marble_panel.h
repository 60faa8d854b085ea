#pragma once
// The marble modes' HUD panel: one icon per marble left, each going as its marble is shot,
// and the breathing "swipe" hint that the stage shows while a marble waits at the line.
#include <vector>

#include "core/game_mode.h"
#include "platform/ui/image.h"
#include "ui/hud_mode_panel.h"

class MarblePanel : public HudModePanel {
public:
    static constexpr int kIcons = 6;

    ko::Ref<ko::GameObject> marbleNode;
    std::vector<ko::Ref<ko::Image>> marbleCount;
    ko::Ref<ko::GameObject> figerTips;
    std::vector<ko::Ref<ko::GameObject>> hideMarbleObj;  // the icons past the mode's marbles
    int hideMarbleIndex = 0;                             // icons taken away so far

    // Shows or hides the swipe hint.
    void ShowSwipeHint(bool shown);

    void OnMatchStart(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {marbleNode, figerTips}; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnMarbleCountUpdate();
};

// Builds the panel of `mode` with `marbles` icons (up to six) into the HUD's canvas.
void BuildMarblePanel(ko::GameObject& hudCanvas, GameMode mode, int marbles);
// The panel of the current HUD; null without one.
MarblePanel* CurrentMarblePanel();
