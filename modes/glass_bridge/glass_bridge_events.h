#pragma once
// The glass bridge's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode3CB_EnterPerfectHitArea{51};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_BridgeLight{52};
