#pragma once
// The card duel's own event ids on the bus. The numbers are identities (never renumbered, never
// another mode's); its row gives their names to `ToString`.
#include "core/e_game_event.h"

inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode6RotateComplete{67};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode6StrengthComplete{68};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode6ShowJudgeRotationStage{69};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode6ShowJudgeStrengthStage{70};
inline constexpr Pellion::Game::Common::EGameEvent eGameEvent_Mode6BagShock{71};
