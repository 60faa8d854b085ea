// What the HUD keeps clear of its tip, clock and season bar here: the pullers on the rope, as
// far as the player's team shows above the tapping bar, and the player.
#include "core/mode_table.h"
#include "modes/tug_war/tug_war_character_logic.h"
#include "modes/tug_war/tug_war_parts.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

using namespace tug_war_content;

// The player's team's first two seats stand by the rope's middle beside the other team, where
// the season's clock sits; the tip and the clock keep to their sides of them instead. Its last
// rows run on down behind the tapping bar, which has to sit somewhere. Seats counted from the
// front; the marks ride on the pullers, which move with the rope as the view does not quite.
constexpr int kFirstMarkedOwnSeat = 2;
constexpr int kLastMarkedOwnSeat = 8;

bool Marked(const TugWarCharacterLogic& puller) {
    if (!puller.playerInfo) return false;
    if (puller.playerInfo->isMine || puller.playerInfo->team == PlayerTeam::Two) return true;
    float back = -puller.transform().localPosition().z;  // along the rope, behind its middle
    auto seatFrom = [](int seat) { return kFrontSeat + kSeatSpacing * static_cast<float>(seat); };
    return back >= seatFrom(kFirstMarkedOwnSeat) - 0.1f && back <= seatFrom(kLastMarkedOwnSeat) + 0.1f;
}

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::TugWar, [] {
    // The pullers stand about two units tall.
    for (auto* puller : ko::GameObject::FindObjectsOfType<TugWarCharacterLogic>())
        if (puller->transform().parent() && Marked(*puller))
            KeepClear(&puller->gameObject(), {1.2f, 2.2f, 1.2f}, {0, 1.1f, 0});
});

}  // namespace
