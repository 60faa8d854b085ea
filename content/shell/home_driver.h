#pragma once
// Drives the home screen as a player would, for tests and bots: every button the player can
// press has a fixed object name, and is found by it and pressed.
//
//   home_driver::Tap(home_driver::kStart);  // lands in the next frame's input step
#include <string>
#include <string_view>

#include "core/game_mode.h"
#include "core/localize.h"
#include "platform/ui/button.h"

namespace home_driver {

inline constexpr const char* kStart = "StartGameButton";
inline constexpr const char* kCancel = "CancelMatchButton";
inline constexpr const char* kPageLeft = "PageLeftButton";
inline constexpr const char* kPageRight = "PageRightButton";
inline constexpr const char* kSettings = "SettingsButton";
inline constexpr const char* kCloseSettings = "CloseSettingsButton";
inline constexpr const char* kVibrate = "VibrateButton";
inline constexpr const char* kLanguage = "LanguageButton";
inline constexpr const char* kCloseLanguage = "CloseLanguageButton";

// "ModeButton_2" for the red light.
std::string ModeButton(GameMode mode);
// "Language_German".
std::string LanguageButton(Localize language);

// The first button of that name that the player can press now (active and interactable),
// or nullptr.
ko::Button* FindButton(std::string_view objectName);
// Presses it at once, as a finger would; false when there is none to press.
bool Click(std::string_view objectName);
// Queues a tap at its centre on the screen, through the real input path (so whatever covers
// it takes the tap instead); false when there is none to press.
bool Tap(std::string_view objectName);

}  // namespace home_driver
