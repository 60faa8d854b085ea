/*
 * Turns an event id into readable text in three steps: the shared ids by the switch, a mode's own
 * ids by ModeTable, and whatever is left as its decimal number.
 */
#include "core/e_game_event.h"

#include "core/mode_table.h"

namespace Pellion::Game::Common {

std::string ToString(EGameEvent id) {
    // There is no default case on purpose of the flow: an id not listed here is a legal value of
    // the enum's integer type and falls through to the lookup below. The strings are written by
    // hand, so a renamed or added enumerator needs its case changed as well.
    switch (id) {
        case EGameEvent::StageStart:
            return "StageStart";
        case EGameEvent::StageComplete:
            return "StageComplete";
        case EGameEvent::EnterNextStage:
            return "EnterNextStage";
        case EGameEvent::ShowResultUI:
            return "ShowResultUI";
        case EGameEvent::BaseSelection:
            return "BaseSelection";
        case EGameEvent::TakeProcessOver:
            return "TakeProcessOver";
        case EGameEvent::CandySetResult:
            return "CandySetResult";
        case EGameEvent::InitRotatePoint:
            return "InitRotatePoint";
        case EGameEvent::OpenTable:
            return "OpenTable";
        case EGameEvent::ShowNeedle:
            return "ShowNeedle";
        case EGameEvent::eGameEvent_ReceiveNewChatMsg:
            return "eGameEvent_ReceiveNewChatMsg";
        case EGameEvent::eGameEvent_EnterNewPlayer:
            return "eGameEvent_EnterNewPlayer";
        case EGameEvent::eGameEvent_StartGame:
            return "eGameEvent_StartGame";
        case EGameEvent::eGameEvent_StartCountdown:
            return "eGameEvent_StartCountdown";
        case EGameEvent::eGameEvent_EnterNewPlayer_WithInfo:
            return "eGameEvent_EnterNewPlayer_WithInfo";
        case EGameEvent::eGameEvent_ChangeLanguage:
            return "eGameEvent_ChangeLanguage";
        case EGameEvent::eGameEvent_UpdateMarbleUI:
            return "eGameEvent_UpdateMarbleUI";
        case EGameEvent::eGameEvent_RewardVideoSuccess:
            return "eGameEvent_RewardVideoSuccess";
        case EGameEvent::eGameEvent_RankInfoUpdate:
            return "eGameEvent_RankInfoUpdate";
        case EGameEvent::eGameEvent_UpdateMyInfo:
            return "eGameEvent_UpdateMyInfo";
        case EGameEvent::eGameEvent_TimeOver:
            return "eGameEvent_TimeOver";
        case EGameEvent::eGameEvent_PlayerMoveStateChanged:
            return "eGameEvent_PlayerMoveStateChanged";
    }
    // Asked only after the switch, so a shared id keeps its own name even if a mode's row names
    // the same number. Null means no name was found.
    if (const char* name = ModeTable::EventName(id)) return name;
    // A scoped enum does not convert to a number by itself, hence the cast. An unnamed id 9999
    // reads as "9999".
    return std::to_string(static_cast<std::int32_t>(id));
}

}  // namespace Pellion::Game::Common
