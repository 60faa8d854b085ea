#pragma once
// The secret message's HUD panel: "hold to whisper" with the message's progress as a bar and
// a percentage, read from the stage every frame until the match ends.
#include <vector>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/hud_mode_panel.h"

class SecretMessagePanel : public HudModePanel {
public:
    ko::Ref<ko::GameObject> seccretMsgNode;
    ko::Ref<ko::Text> seccretMsgProgress;
    ko::Ref<ko::Image> seccretImage;

    void OnMatchStart(GameUIController& hud) override;
    void HudUpdate(GameUIController& hud) override;
    std::vector<ko::Ref<ko::GameObject>> KeptClear() const override { return {seccretMsgNode}; }
};

// Builds the panel into the HUD's canvas (the table's hand-over).
void BuildSecretMessagePanel(ko::GameObject& hudCanvas);
