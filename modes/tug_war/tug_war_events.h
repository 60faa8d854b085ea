#pragma once
// The tug of war's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode4TW_EnterPerfectHitArea{61};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode4TW_ExitPerfectHitArea{62};
inline constexpr Pellion::Game::Common::EGameEvent eGaneEvent_Mode4TugWarEnter{63};
inline constexpr Pellion::Game::Common::EGameEvent eGaneEvent_Mode4TugWarOut{64};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode4TW_MoveToTeamOne{65};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode4TW_MoveToTeamTwo{66};
