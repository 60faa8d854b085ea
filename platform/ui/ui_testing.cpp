/*
 * Finds widgets by scanning the existing objects for the text they show, and taps by injecting
 * fingers into the InputSystem, so a tap goes through the same hit tests as a real one. A typical
 * chain is FindButtonByLabel, ScreenCenter on its result, then QueueTap.
 */
#include "platform/ui/ui_testing.h"

#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace ko::ui {

Button* FindButtonByLabel(std::string_view label) {
    for (Button* b : GameObject::FindObjectsOfType<Button>()) {
        if (!b->interactable) continue;
        for (Text* t : b->gameObject().GetComponentsInChildren<Text>())
            if (t->displayedText() == label) return b;
    }
    return nullptr;
}

std::vector<Text*> VisibleTexts() {
    std::vector<Text*> out;
    for (Text* t : GameObject::FindObjectsOfType<Text>())
        if (t->enabled() && !t->text.empty() && IsVisible(t->gameObject())) out.push_back(t);
    return out;
}

// An empty `part` matches the first visible text, since find then succeeds at position 0.
Text* FindTextContaining(std::string_view part) {
    for (Text* t : VisibleTexts())
        if (t->displayedText().find(part) != std::string::npos) return t;
    return nullptr;
}

Vector2 ScreenCenter(const Component& widget) {
    // The box's centre is the rectangle's centre even under rotation; it differs from the pivot
    // when that is off-centre.
    return ComputeFrame(widget.gameObject(), Engine::Current().GetSystem<InputSystem>().screenWidth(),
                        Engine::Current().GetSystem<InputSystem>().screenHeight())
        .ScreenBounds()
        .center();
}

void QueueTap(Vector2 screen, int finger) {
    auto& input = Engine::Current().GetSystem<InputSystem>();
    input.InjectFingerDown(finger, screen);
    input.InjectFingerUp(finger);
}

}  // namespace ko::ui
