#pragma once
// The event ids on the bus that the shared layers know. The numbers are identities (they route
// events and are never renumbered); the gaps between groups are deliberate. A mode's own ids
// live in its folder (`modes/<mode>/<mode>_events.h`) and its row names them.
#include <cstdint>
#include <string>

namespace Pellion::Game::Common {

enum class EGameEvent : std::int32_t {
    StageStart = 1,
    StageComplete = 2,
    EnterNextStage = 3,
    ShowResultUI = 4,

    BaseSelection = 11,
    TakeProcessOver = 12,
    CandySetResult = 13,
    InitRotatePoint = 14,
    OpenTable = 15,
    ShowNeedle = 16,
    eGameEvent_ReceiveNewChatMsg = 17,
    eGameEvent_EnterNewPlayer = 18,
    eGameEvent_StartGame = 19,
    eGameEvent_StartCountdown = 20,
    eGameEvent_EnterNewPlayer_WithInfo = 21,
    eGameEvent_ChangeLanguage = 22,
    eGameEvent_UpdateMarbleUI = 23,
    eGameEvent_RewardVideoSuccess = 24,

    eGameEvent_RankInfoUpdate = 31,
    eGameEvent_UpdateMyInfo = 32,
    eGameEvent_TimeOver = 33,
    eGameEvent_PlayerMoveStateChanged = 34,
    // A mode's own ids are constants in its folder (modes/<mode>/<mode>_events.h).
};

// The enumerator's name as written above, or as a mode's row names it; a value without a name
// reads as its number.
std::string ToString(EGameEvent id);

}  // namespace Pellion::Game::Common
