// What the HUD keeps clear of its tip, clock and season bar here: the question card of the
// quiz's own canvas.
#include "core/mode_table.h"
#include "platform/engine/engine.h"
#include "ui/hud_keep_clear.h"

namespace {

const bool kMarked = ModeTable::ProvidePlayArea(GameMode::TextOrDie, [] {
    if (ko::GameObject* quiz = ko::GameObject::Find("QuizNode"))
        if (ko::Transform* card = quiz->transform().Find("Card")) KeepClear(&card->gameObject(), {});
});

}  // namespace
