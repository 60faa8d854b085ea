/*
 * Gives the table top one of three materials from the stage's seeded random, keeping the current
 * one if loading fails.
 */
#include "modes/candy/table_manager.h"

#include <string>

#include "modes/candy/candy_stage_manager.h"

void TableManager::Start() {
    if (!meshRenderer || !CandyStageManager::instance) return;
    int pick = CandyStageManager::instance->random.Next(1, 4);
    if (auto m = ko::Resources::Load<ko::Material>("Mode/table/Table0" + std::to_string(pick)))
        meshRenderer->material = m;
}
