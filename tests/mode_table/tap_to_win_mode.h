#pragma once
// The test folder's own mode: its number, its scene and the label of its one button.
#include "core/game_mode.h"

namespace tap_to_win {

inline constexpr GameMode kMode = static_cast<GameMode>(90);
inline constexpr const char* kScene = "Test_TapToWin";
inline constexpr const char* kButtonLabel = "TAP!";

}  // namespace tap_to_win
