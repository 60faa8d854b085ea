#pragma once
// The aim, shown while the player drags: an arrow from the loaded marble, turned
// the way the shot will go and as long as it will be strong, warming from purple to red with
// the power. It follows the same swipe-to-shot mapping the shot itself uses.
//
// On a keyboard the arrow keys (or WASD) turn and stretch the same arrow and Space shoots it.
#include "modes/marble_kit/marble_stage_base.h"
#include "platform/engine/engine.h"
#include "platform/render/line_renderer.h"

class MarbleAimView : public ko::Component {
public:
    ko::Ref<MarbleStageBase> stage;
    float minLength = 0.4f;  // arrow length at the weakest shot
    float maxLength = 3.2f;  // and at full power

    float keyTurnSpeed = 25.0f;   // degrees a second while a turning key is held
    float keyPowerSpeed = 0.45f;  // power a second while a stretching key is held

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Draw(float power, float angle2D);

    ko::Ref<ko::LineRenderer> shaft_, head_;
    bool keyAiming_ = false;
    float keyPower_ = 0.55f;
    float keyAngle_ = 0;
};
