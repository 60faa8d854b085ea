/*
 * Settles once, at start, what lies at this spot, drawing from the stage's generator. A spot left
 * empty keeps pickUp_ null and its shadow as it was.
 */
#include "modes/boss_fight/boss_fight_buff_spawn_point.h"

#include "modes/boss_fight/boss_fight_stage_manager.h"
#include "platform/engine/engine.h"

void BossFightBuffSpawnPoint::Start() {
    BossFightStageManager* stage = BossFightStageManager::instance;
    if (!stage) return;
    // Draws run from 0 to 9, so only 9 leaves the place empty.
    if (stage->rand.Next(0, 10) > 8) return;  // one place in ten stays empty
    const char* kind = stage->rand.Next(0, 10) < 7 ? kAddTemplate : kReduceTemplate;
    ko::GameObject* obj = ko::Resources::Instantiate(kind);
    if (!obj) return;
    obj->transform().SetPosition(transform().position());
    obj->transform().SetRotation(ko::Quaternion::identity());
    // Done after obj is placed, since moving obj later would carry the point along.
    transform().SetParent(&obj->transform(), true);
    if (shadowObj) shadowObj->SetActive(true);
    pickUp_ = obj;
}
