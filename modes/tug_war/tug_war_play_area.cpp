// What the HUD keeps clear of its tip, clock and season bar here: both teams on the rope.
#include <string>

#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

// Team One's front seats stand by the rope's middle beside the other team, where the season's
// clock sits; the tip and the clock keep to their sides of it instead.
constexpr int kFirstMarkedOwnSeat = 2;

void MarkTeam(const std::string& seatName, int firstSeat) {
    // The pullers stand on their seats, about two units tall.
    for (int seat = firstSeat;; ++seat) {
        ko::GameObject* puller = ko::GameObject::Find(seatName + std::to_string(seat));
        if (!puller) break;
        KeepClear(puller, {1.2f, 2.2f, 1.2f}, {0, 1.1f, 0});
    }
}

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::TugWar, [] {
    MarkTeam("AnotherTeamPos_", 0);
    MarkTeam("MyTeamPos_", kFirstMarkedOwnSeat);  // the player's team
});

}  // namespace
