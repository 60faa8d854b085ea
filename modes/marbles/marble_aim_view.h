#pragma once
// The aim, shown while the player drags: an arrow on the sand from the loaded marble, turned
// the way the shot will go and as long as it will be strong, warming from white to gold to
// red with the power. It follows the same swipe-to-shot mapping the shot itself uses.
#include "modes/marbles/marble_stage_base.h"
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

class MarbleAimView : public ko::Component {
public:
    ko::Ref<MarbleStageBase> stage;
    float groundY = 0.01f;
    float minLength = 0.4f;  // arrow length at the weakest shot
    float maxLength = 3.2f;  // and at full power

    void Awake() override;
    void LateUpdate() override;

private:
    ko::Ref<ko::LineRenderer> shaft_, head_;
};
