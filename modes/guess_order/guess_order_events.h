#pragma once
// The order game's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode8GuessRight{72};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode8RoundEnd{73};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode8GuessNotRight{74};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode8RoundStart{75};
