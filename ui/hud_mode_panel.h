#pragma once
// A mode's own panel on the match HUD (the card sliders, the tug-of-war bar, ...). The mode's
// folder builds it into the HUD's canvas, through its row of the table of modes, and drives it;
// the HUD calls it at fixed points of its own life, so the panel's work keeps its place in the
// frame (the tug bar's random window, a slider's step before a bot reads it).
#include <optional>
#include <vector>

#include "platform/engine/object.h"

class GameUIController;

class HudModePanel : public ko::Component {
public:
    // The match starts: the tip is up with the mode's text (the panel may hide it).
    virtual void OnMatchStart(GameUIController& hud) = 0;
    // Every frame, from the HUD's own Update.
    virtual void HudUpdate(GameUIController& /*hud*/) {}
    // The match is decided and the result is on its way: what still runs stops.
    virtual void OnMatchEnd(GameUIController& /*hud*/) {}
    // The local player's progress as the stage reads it, for a mode whose row says the own
    // row shows it (ModeHud::stageProgress); nullopt while the stage cannot tell.
    virtual std::optional<float> StageProgress() const { return std::nullopt; }
    // The panels the HUD keeps off the mode's play area, each on its own.
    virtual std::vector<ko::Ref<ko::GameObject>> KeptClear() const { return {}; }
    // The panels that stay where they are; the HUD's moving pieces keep off them.
    virtual std::vector<ko::Ref<ko::GameObject>> FixedPanels() const { return {}; }
};
