// What the HUD keeps clear of its tip, clock and season bar here: the candy, shape and all.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::CandyChallenge, [] {
    // The four candies to choose from; once one is chosen, that one (the camera closes in,
    // and the tables then fill the view).
    ko::GameObject* tables = ko::GameObject::Find("CandyTables");
    ko::GameObject* candy = ko::GameObject::Find("CandyBase");
    ko::GameObject* shape = ko::GameObject::Find("CandyCenter");  // what is left once it broke free
    if (!candy && !shape) {
        KeepClearMeshes(tables);
        return;
    }
    KeepClearMeshes(candy);
    KeepClearMeshes(shape);
    if (HudKeepClear* choosing = tables ? tables->GetComponent<HudKeepClear>() : nullptr)
        ko::GameObject::Destroy(*choosing);
});

}  // namespace
