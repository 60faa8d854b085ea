/*
 * Pins down the texts that identify events and listener types in messages. One test builds type
 * names from template arguments, including a type whose name is supplied by a specialisation. The
 * other compares each event number with its name through a fixed table and checks that numbers in
 * between read as plain digits. Changing an enumerator's value or spelling therefore breaks a test
 * here.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/c_event.h"
#include "core/e_game_event.h"
#include "core/listener_type_name.h"
#include "modes/boss_fight/boss_fight_events.h"
#include "modes/candy/candy_events.h"
#include "modes/card_game/card_game_events.h"
#include "modes/guess_order/guess_order_events.h"
#include "modes/red_light/red_light_events.h"
#include "modes/tug_war/tug_war_events.h"

struct NamedLikeAGameType {};

namespace Pellion::Game::Common {
// The specialisation has to stand in the namespace of the primary template and ahead of the first
// use of that name. Declared after such a use, it would make the program ill-formed.
template <>
struct ListenerArgName<NamedLikeAGameType> {
    static std::string Get() { return "Custom"; }
};
}  // namespace Pellion::Game::Common

namespace core_test {
namespace {

using Pellion::Game::Common::EGameEvent;
using Pellion::Game::Common::ListenerTypeName;

// Nested in core_test and an unnamed namespace, yet expected to read as plain "GlobalRecord", so
// the scope in front of a type's name must be dropped.
struct GlobalRecord {};

TEST(ListenerTypeNameTest, NamesReadAsTheyAreWrittenInGameCode) {
    EXPECT_EQ(ListenerTypeName<>(), "Callback");
    EXPECT_EQ(ListenerTypeName<int>(), "Callback<int>");
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_EQ((ListenerTypeName<bool, std::string>()), "Callback<bool, string>");
    EXPECT_EQ((ListenerTypeName<float, unsigned int, double, long, bool, std::string>()),
              "Callback<float, unsigned int, double, long, bool, string>");
    // Game types by their plain names, pointers with their star, specialisations win.
    EXPECT_EQ(ListenerTypeName<Pellion::Game::Common::CEvent>(), "Callback<CEvent>");
    EXPECT_EQ(ListenerTypeName<GlobalRecord*>(), "Callback<GlobalRecord*>");
    // "Custom" replaces the type's own name only in its position; the int after it is still named
    // in the usual way.
    EXPECT_EQ((ListenerTypeName<NamedLikeAGameType, int>()), "Callback<Custom, int>");
}

TEST(EGameEventTest, EveryIdHasItsNumberAndItsName) {
    // Written out by hand and not derived from the enum, so a shifted value is noticed. Inserting
    // an enumerator without a number in the middle of a group would move those after it. Names are
    // compared letter by letter, just as the enumerators are spelled.
    const std::vector<std::pair<int, std::string>> ids = {
        {1, "StageStart"},
        {2, "StageComplete"},
        {3, "EnterNextStage"},
        {4, "ShowResultUI"},
        {11, "BaseSelection"},
        {12, "TakeProcessOver"},
        {13, "CandySetResult"},
        {14, "InitRotatePoint"},
        {15, "OpenTable"},
        {16, "ShowNeedle"},
        {17, "eGameEvent_ReceiveNewChatMsg"},
        {18, "eGameEvent_EnterNewPlayer"},
        {19, "eGameEvent_StartGame"},
        {20, "eGameEvent_StartCountdown"},
        {21, "eGameEvent_EnterNewPlayer_WithInfo"},
        {22, "eGameEvent_ChangeLanguage"},
        {23, "eGameEvent_UpdateMarbleUI"},
        {24, "eGameEvent_RewardVideoSuccess"},
        {31, "eGameEvent_RankInfoUpdate"},
        {32, "eGameEvent_UpdateMyInfo"},
        {33, "eGameEvent_TimeOver"},
        {34, "eGameEvent_PlayerMoveStateChanged"},
        {41, "eGameEvent_Mode2CR_Teacher_EnterWriting"},
        {42, "eGameEvent_Mode2CR_Teacher_EnterTurningToFront"},
        {43, "eGameEvent_Mode2CR_Teacher_EnterMonitor"},
        {44, "eGameEvent_Mode2CR_Teacher_EnterTurningToBack"},
        {51, "eGameEvent_Mode3CB_EnterPerfectHitArea"},
        {52, "eGameEvent_BridgeLight"},
        {61, "eGameEvent_Mode4TW_EnterPerfectHitArea"},
        {62, "eGameEvent_Mode4TW_ExitPerfectHitArea"},
        {63, "eGaneEvent_Mode4TugWarEnter"},
        {64, "eGaneEvent_Mode4TugWarOut"},
        {65, "eGameEvent_Mode4TW_MoveToTeamOne"},
        {66, "eGameEvent_Mode4TW_MoveToTeamTwo"},
        {67, "eGameEvent_Mode6RotateComplete"},
        {68, "eGameEvent_Mode6StrengthComplete"},
        {69, "eGameEvent_Mode6ShowJudgeRotationStage"},
        {70, "eGameEvent_Mode6ShowJudgeStrengthStage"},
        {71, "eGameEvent_Mode6BagShock"},
        {72, "eGameEvent_Mode8GuessRight"},
        {73, "eGameEvent_Mode8RoundEnd"},
        {74, "eGameEvent_Mode8GuessNotRight"},
        {75, "eGameEvent_Mode8RoundStart"},
        {76, "eGameEvent_Mode1WaitChoose"},
        {77, "eGameEvent_Mode1ChooseComplete"},
        {78, "eGameEvent_Mode10BeatBoss"},
        {79, "eGameEvent_Mode10BeatPlayer"},
        {80, "eGameEvent_Mode10StartFight"},
        {81, "eGameEvent_Mode10EndRun"},
    };
    for (const auto& [number, name] : ids) {
        // The number is added to the failure text so that the row at fault can be found in the
        // loop.
        EXPECT_EQ(ToString(static_cast<EGameEvent>(number)), name) << number;
    }
    // The gaps have no name and read as their number.
    for (int gap : {0, 5, 10, 25, 30, 35, 40, 45, 50, 53, 60, 82, -1}) {
        EXPECT_EQ(ToString(static_cast<EGameEvent>(gap)), std::to_string(gap));
    }
}

}  // namespace
}  // namespace core_test
