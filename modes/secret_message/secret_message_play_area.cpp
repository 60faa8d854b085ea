// What the HUD keeps clear of its tip, clock and season bar here: the guard, whose look decides,
// the two whispering, and the speech bubble over them while it shows.
#include "core/mode_table.h"
#include "modes/secret_message/seccret_message_stage_manager.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::SeccretMessage, [] {
    KeepClearMeshes(ko::GameObject::Find("SeccretMessageNpc"));
    SeccretMessageStageManager* stage = SeccretMessageStageManager::instance;
    if (!stage) return;
    for (const auto& talker : {stage->playerAnimator, stage->otherPlayerAnimator})
        if (talker) KeepClearMeshes(&talker->gameObject());
    // A widget of the HUD's own canvas, under every panel: the one piece that may lie over it
    // is itself.
    if (HudKeepClear* bubble = stage->talkUINode ? KeepClear(stage->talkUINode.get(), {}) : nullptr;
        bubble && bubble->mayCover.empty())
        bubble->mayCover.push_back(stage->talkUINode->name);
});

}  // namespace
