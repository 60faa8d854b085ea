#pragma once
// The boss fight's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode10BeatBoss{78};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode10BeatPlayer{79};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode10StartFight{80};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode10EndRun{81};
