// What the HUD keeps clear of its tip, clock and season bar here: the other team.
#include <string>

#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::TugWar, [] {
    // Across the rope: its pullers stand on their seats, about two units tall.
    for (int seat = 0;; ++seat) {
        ko::GameObject* theirs = ko::GameObject::Find("AnotherTeamPos_" + std::to_string(seat));
        if (!theirs) break;
        KeepClear(theirs, {1.2f, 2.2f, 1.2f}, {0, 1.1f, 0});
    }
});

}  // namespace
