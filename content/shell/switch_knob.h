#pragma once
// The knob of an on/off switch: it sits at the right end while the switch is on and slides to
// the left end when the "off" cover shows, taking the state word to the free side.
#include "platform/engine/engine.h"
#include "platform/ui/rect_transform.h"

namespace shell_content {

class SwitchKnob : public ko::Component {
public:
    ko::Ref<ko::GameObject> offCover;  // shown while the switch is off
    ko::Ref<ko::RectTransform> knob;   // anchored at the middle of the switch
    ko::Ref<ko::RectTransform> label;  // anchored at the middle of the switch
    float travel = 55;                 // the knob's offset from the middle to either end
    float slideSeconds = 0.12f;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(float t);
    float at_ = 1;  // 1 on (right), 0 off (left)
};

}  // namespace shell_content
