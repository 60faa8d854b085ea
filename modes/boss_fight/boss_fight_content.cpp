/*
 * Hands the boss fight's templates and its scene builder to their registries. When the scene is
 * built, the look, simulator and HUD come first, then a stage manager that is kept inactive while
 * the track, boss and camera builders write their pieces into it. Switching it on comes last,
 * since it relies on those pieces.
 */
#include "modes/boss_fight/boss_fight_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/engine/scene.h"

namespace {

void BuildScene() {
    using namespace boss_fight_content;
    ApplySceneLook({.skyTop = ko::Color::Hex(0xFF9F6B),
                    .skyHorizon = ko::Color::Hex(0xFFF0C8),
                    .fogStart = 35,
                    .fogEnd = 110});

    scene_kit::AddMatchSimulator(GameMode::BossFight);
    BuildHud(GameMode::BossFight);

    ko::GameObject& stageObj = ko::GameObject::Create("BossFightStageManager");
    stageObj.SetActive(false);  // wakes with its viewpoints and the boss in place
    auto& stage = stageObj.AddComponent<BossFightStageManager>();
    stage.horizontalSpeed = kSteerPerPixel;
    stage.verticalSpeed = kRunSpeed;
    BuildTrack(stage);
    BuildBoss(stage);
    BuildCameraRig(stage);
    stageObj.SetActive(true);
}

}  // namespace

void RegisterBossFightContent() {
    boss_fight_content::RegisterTemplates();
    scene_kit::RegisterMatchScene(GameMode::BossFight, BuildScene);
}
