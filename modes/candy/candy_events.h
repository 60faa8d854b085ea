#pragma once
// The candy's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode1WaitChoose{76};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode1ChooseComplete{77};
