#include "modes/boss_fight/boss_fight_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "platform/engine/scene.h"
#include "ui/player_hud.h"

namespace {

void BuildScene() {
    using namespace boss_fight_content;
    ApplySceneLook({.skyTop = ko::Color::Hex(0xFF9F6B),
                    .skyHorizon = ko::Color::Hex(0xFFF0C8),
                    .fogStart = 35,
                    .fogEnd = 110});

    auto& simulator = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    simulator.mode = GameMode::BossFight;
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
    if (!ko::Resources::Template(PlayerHud::kTemplatePath)) RegisterHudContent();
    boss_fight_content::RegisterTemplates();
    ko::SceneManager::Register(ModeTable::SceneName(GameMode::BossFight), BuildScene);
}
