// What the HUD keeps clear of its tip, clock and season bar here: the doll.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::CrossRoad, [] {
    // Its head: the face that turns is what the runner watches.
    if (ko::GameObject* doll = ko::GameObject::Find("Doll"))
        if (ko::Transform* head = doll->transform().Find("Body/Head")) KeepClearMeshes(&head->gameObject());
});

}  // namespace
