// The quiz scene: the pool, the camera, the match simulator, the HUD, the quiz
// card and the stage controller that ties them together.
#include "modes/text_or_die/text_or_die_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "modes/scene_kit/match_scene.h"
#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/engine/scene.h"

namespace {

void BuildScene() {
    using namespace text_or_die_content;
    ApplySceneLook({.skyTop = ko::Color::Hex(0x5AA9F0),
                    .skyHorizon = ko::Color::Hex(0xFFE3F0),
                    .fogStart = 30,
                    .fogEnd = 110});

    Pool pool = BuildPool();

    scene_kit::AddMatchSimulator(GameMode::TextOrDie);

    // The HUD before the stage: on the start broadcast its tip is written first, then the
    // stage puts the quiz's own tip in.
    GameUIController& hud = BuildHud(GameMode::TextOrDie);
    hud.SetHudDistance(19);  // the back rows' names would crowd the board
    TextOrDieQuizPanel& panel = BuildQuizCanvas();

    ko::GameObject& stageObj = ko::GameObject::Create("TextOrDieStageManager");
    stageObj.SetActive(false);  // wakes with its references in place
    auto& stage = stageObj.AddComponent<TextOrDieStageManager>();
    stage.platforms = pool.platforms;
    stage.waterSurface = pool.water;
    stage.waterTopHeight = kWaterTop;
    stage.centerHole = pool.hole;
    stage.quizPanel = &panel;
    BuildCameraRig(stage);
    stageObj.SetActive(true);
}

}  // namespace

void RegisterTextOrDieContent() {
    // The HUD's pictures and name bars may have been registered by another scene already.
    text_or_die_content::RegisterContestantTemplates();
    scene_kit::RegisterMatchScene(GameMode::TextOrDie, BuildScene);
}
