#pragma once
// The order game's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`. The ids the shared HUD still reads stay in
// core/e_game_event.h.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode8RoundEnd{73};
