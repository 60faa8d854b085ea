#pragma once
// Look-ups for tests and bots: find widgets by what they show and press them through the
// real input path.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace ko::ui {

// The first button with interactable set, active in the hierarchy, that shows `label` in a
// text of its own subtree (markup ignored).
Button* FindButtonByLabel(std::string_view label);
// Every active text that shows something, in creation order.
std::vector<Text*> VisibleTexts();
// The first visible text whose shown string contains `part`.
Text* FindTextContaining(std::string_view part);
// The centre of a widget on the screen.
Vector2 ScreenCenter(const Component& widget);
// Queues a finger down and up at a screen point (it lands in the next frame's input step).
void QueueTap(Vector2 screen, int finger = 1);

}  // namespace ko::ui
