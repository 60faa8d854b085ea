// What the HUD keeps clear of its tip, clock and season bar here: the doll.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::CrossRoad, [] {
    // The whole figure: the face that turns is what the runner watches, and near the finish
    // its body fills the top of the screen.
    if (ko::GameObject* doll = ko::GameObject::Find("Doll"))
        if (ko::Transform* body = doll->transform().Find("Body")) KeepClearMeshes(&body->gameObject());
});

}  // namespace
