#pragma once
// A clickable widget: a finger that goes down on it and comes up still over it clicks it. The
// topmost raycast target under the finger finds the nearest button at or above it. While
// pressed the button draws its target graphic tinted by pressedColor and its subtree scaled
// by pressedScale; when it cannot be used it draws tinted by disabledColor.
#include "platform/engine/engine.h"
#include "platform/engine/signal.h"

namespace ko {

class Graphic;

class Button : public Component {
public:
    Signal<> onClick;
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // empty: the graphic on the same object
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.95f;

    // Interactable, enabled, active and not switched off by a canvas group.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    // Clicks as a finger would (for tests and bots); false when it cannot be used.
    bool Click();

    Graphic* tintedGraphic() const;
    // The tint for the target graphic now.
    Color currentTint() const;

    void OnDisable() override { pressed_ = false; }

private:
    friend class UiSystem;
    bool pressed_ = false;
};

}  // namespace ko
