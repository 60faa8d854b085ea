/*
 * Projects the object to the screen, adds the mean finger delta times sensitivity, and maps the
 * sum back with the same screen.z, leaving the object alone when nothing moved.
 */
#include "platform/input/drag_translate.h"

#include "platform/input/input_system.h"

namespace ko {

void DragTranslate::Update() {
    auto& input = Engine::Current().GetSystem<InputSystem>();
    const Gesture& g = input.gesture();
    if (g.fingers.empty() || g.meanScreenDelta.sqrMagnitude() == 0.0f) return;
    Vector3 screen = input.WorldToScreen(transform().position());
    Vector2 moved = Vector2(screen.x, screen.y) + g.meanScreenDelta * sensitivity;
    transform().SetPosition(input.ScreenToWorld(moved, screen.z));
}

}  // namespace ko
