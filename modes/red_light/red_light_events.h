#pragma once
// The red light's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode2CR_Teacher_EnterWriting{41};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode2CR_Teacher_EnterTurningToFront{42};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode2CR_Teacher_EnterMonitor{43};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode2CR_Teacher_EnterTurningToBack{44};
