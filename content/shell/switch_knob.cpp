/*
 * Reads the switch state from the cover's active flag each frame and moves a position between 0
 * and 1 toward it, from which Place derives both offsets.
 */
#include "content/shell/switch_knob.h"

#include <algorithm>

namespace shell_content {

namespace {

bool IsOn(const ko::Ref<ko::GameObject>& offCover) {
    return !offCover || !offCover->activeSelf();
}

}  // namespace

void SwitchKnob::Start() {
    at_ = IsOn(offCover) ? 1.0f : 0.0f;
    Place(at_);
}

void SwitchKnob::LateUpdate() {
    float target = IsOn(offCover) ? 1.0f : 0.0f;
    if (at_ == target) return;
    float step = slideSeconds > 0 ? ko::Time::unscaledDeltaTime() / slideSeconds : 1.0f;
    // Clamping lands exactly on the target, so the equality test above can end the slide.
    at_ = target > at_ ? std::min(target, at_ + step) : std::max(target, at_ - step);
    Place(at_);
}

void SwitchKnob::Place(float t) {
    float x = (t * 2 - 1) * travel;
    if (knob) knob->anchoredPosition = {x, 0};
    if (label) label->anchoredPosition = {-x * 0.75f, 0};
}

}  // namespace shell_content
