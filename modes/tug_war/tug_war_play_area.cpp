// What the HUD keeps clear of its tip, clock and season bar here: both teams on the rope, as
// far as the player's team shows above the tapping bar, and the player.
#include <string>

#include "core/mode_table.h"
#include "modes/tug_war/tug_war_player_logic.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

// Team One's front seats stand by the rope's middle beside the other team, where the season's
// clock sits; the tip and the clock keep to their sides of it instead. Its last rows run on
// down behind the tapping bar, which has to sit somewhere.
constexpr int kFirstMarkedOwnSeat = 2;
constexpr int kLastMarkedOwnSeat = 10;

// The pullers stand on their seats, about two units tall.
void Mark(ko::GameObject* puller) {
    KeepClear(puller, {1.2f, 2.2f, 1.2f}, {0, 1.1f, 0});
}

void MarkTeam(const std::string& seatName, int firstSeat, int lastSeat) {
    for (int seat = firstSeat; seat <= lastSeat; ++seat) {
        ko::GameObject* puller = ko::GameObject::Find(seatName + std::to_string(seat));
        if (!puller) break;
        Mark(puller);
    }
}

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::TugWar, [] {
    MarkTeam("AnotherTeamPos_", 0, 1000);
    MarkTeam("MyTeamPos_", kFirstMarkedOwnSeat, kLastMarkedOwnSeat);  // the player's team
    if (auto* player = ko::GameObject::FindObjectOfType<TugWarPlayerLogic>()) Mark(&player->gameObject());
});

}  // namespace
