// The quiz scene: the pool, the camera, the match simulator, the HUD, the quiz
// card and the stage controller that ties them together.
#include "modes/text_or_die/text_or_die_content.h"
#include "core/mode_table.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "match/fake_player_manager.h"
#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/engine/scene.h"
#include "ui/player_hud.h"

namespace {

void BuildScene() {
    using namespace text_or_die_content;
    ApplySceneLook({.skyTop = ko::Color::Hex(0x5AA9F0),
                    .skyHorizon = ko::Color::Hex(0xFFE3F0),
                    .fogStart = 30,
                    .fogEnd = 110});

    Pool pool = BuildPool();

    auto& simulator = ko::GameObject::Create("FakePlayerManager").AddComponent<FakePlayerManager>();
    simulator.mode = GameMode::TextOrDie;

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
    if (!ko::Resources::Template(PlayerHud::kTemplatePath)) RegisterHudContent();
    text_or_die_content::RegisterContestantTemplates();
    ko::SceneManager::Register(ModeTable::SceneName(GameMode::TextOrDie), BuildScene);
}
