/*
 * A button is found by its exact object name among those that can be pressed. Click presses it
 * within the call, while Tap only queues a touch at its centre, so true from Tap means queued, not
 * pressed.
 */
#include "content/shell/home_driver.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui_testing.h"

namespace home_driver {

std::string ModeButton(GameMode mode) {
    // Uses the enum's number, so renumbering the modes renames the buttons. The page builder names
    // its tiles through this same function.
    return "ModeButton_" + std::to_string(static_cast<int>(mode));
}

std::string LanguageButton(Localize language) {
    return "Language_" + std::string(LocalizeName(language));
}

ko::Button* FindButton(std::string_view objectName) {
    for (ko::Button* button : ko::GameObject::FindObjectsOfType<ko::Button>())
        if (button->gameObject().name == objectName && button->IsInteractable()) return button;
    return nullptr;
}

bool Click(std::string_view objectName) {
    ko::Button* button = FindButton(objectName);
    return button && button->Click();
}

bool Tap(std::string_view objectName) {
    ko::Button* button = FindButton(objectName);
    if (!button) return false;
    ko::ui::QueueTap(ko::ui::ScreenCenter(*button));
    return true;
}

}  // namespace home_driver
