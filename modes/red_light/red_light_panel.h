#pragma once
// Red light's HUD panel: the lamp above the stick, green with its draining time while the doll
// looks away, red while it watches. It appears with the first green light.
#include <string>

#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"

class RedLightPanel : public HudModePanel {
public:
    ko::Ref<ko::GameObject> lightNode;
    ko::Ref<ko::Text> lightText;
    ko::Ref<ko::Image> greenLightImage, greenTimeFill;

    void OnMatchStart(GameUIController& /*hud*/) override {}
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {lightNode}; }

    void Awake() override;
    void OnDestroy() override;

private:
    void Teacher_EnterWriting(float writingTime);
    void EnterTurningToBack(float time);
    void SetLightWord(const std::string& key);

    ko::Tween greenFillTween_;
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildRedLightPanel(ko::GameObject& hudCanvas);
