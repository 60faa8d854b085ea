#pragma once
// The line on the tapping panel that says what the bar's rule pays for: while the marker is
// inside the gold window the player's pull counts, outside it slips away. It answers the
// HUD's window events, so it reads what the pull logic reads.
#include <string>

#include "platform/engine/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

class TugWarRuleCue : public ko::Component {
public:
    static constexpr const char* kPullingKey = "Hud_TugWar_Pulling";
    static constexpr const char* kSlippingKey = "Hud_TugWar_Slipping";

    ko::Ref<ko::Text> label;
    float width = 800;  // the label's box, for shrinking a long translation
    int fontSize = 36;

    bool inZone() const { return inZone_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnEnter();
    void OnExit();
    void Show(bool inZone);

    bool inZone_ = false;
    ko::Tween pulse_;
};

namespace tug_war_content {
// Puts the cue on the tapping panel, under the team bar.
void AddRuleCue(ko::GameObject& barPanel);
}  // namespace tug_war_content
