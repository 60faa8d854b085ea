/*
 * Registers the character templates and hands the match scene registry a builder for this mode.
 * The builder runs later, laying out the arena, simulator and HUD before the stage manager that
 * ties them together.
 */
#include "modes/tug_war/tug_war_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "modes/scene_kit/match_scene.h"
#include "modes/tug_war/tug_war_parts.h"
#include "modes/tug_war/tug_war_rule_cue.h"
#include "platform/engine/scene.h"
#include "ui/game_ui_controller.h"

namespace {

// Names over the nearest pullers only: fifteen in a row would pile up.
constexpr float kNameBarDistance = 21.5f;

void BuildScene() {
    using namespace tug_war_content;
    ApplySceneLook({.skyTop = ko::Color::Hex(0x4E9BEA),
                    .skyHorizon = ko::Color::Hex(0xDFF4FF),
                    .fogStart = 40,
                    .fogEnd = 120});

    BuildArena();
    scene_kit::AddMatchSimulator(GameMode::TugWar);
    GameUIController& hud = BuildHud(GameMode::TugWar);
    hud.SetHudDistance(kNameBarDistance);

    ko::GameObject& stageObj = ko::GameObject::Create("TugWarStageManager");
    stageObj.SetActive(false);  // wakes with its rope and seats in place
    auto& stage = stageObj.AddComponent<TugWarStageManager>();
    // Fills the stage's seat lists and rope reference, and returns the rope transform that the
    // camera rig follows, so it has to come before BuildCamera. The stage is activated only after
    // the result views are set as well.
    ko::Transform& rope = BuildRope(stage);
    BuildCamera(rope);
    BuildResultViews(stage);
    stageObj.SetActive(true);
}

}  // namespace

void RegisterTugWarContent() {
    tug_war_content::RegisterCharacterTemplates();
    scene_kit::RegisterMatchScene(GameMode::TugWar, BuildScene);
}
