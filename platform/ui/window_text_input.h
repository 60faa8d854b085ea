#pragma once
// Switches the window's text input (and a phone's on-screen keyboard) on and off; does
// nothing without a window.

namespace ko {

void StartWindowTextInput();
void StopWindowTextInput();

}  // namespace ko
