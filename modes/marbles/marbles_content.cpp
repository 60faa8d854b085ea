// The marble toss scene: the yard, the camera and its viewpoints, the HUD, the match
// simulator, the stage controller, the aim arrow, as a level designer would place them.
#include "modes/marbles/marbles_content.h"

#include "content/hud/hud_content.h"
#include "core/mode_table.h"
#include "match/fake_player_manager.h"
#include "modes/marbles/marble_aim_view.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "modes/marbles/marble_props.h"
#include "modes/marbles/marbles_yard.h"
#include "platform/render/camera.h"
#include "ui/player_hud.h"

namespace {

using namespace marble_props;
using namespace marbles_content;

void BuildMarbleGame() {
    SetTheLook();
    ko::GameObject& yard = BuildYard();

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 150;
    auto& motion = eye.AddComponent<CameraMotionController>();

    // The HUD first: on the start broadcast it shows its panel before the stage moves on.
    BuildHud(GameMode::MarbleGame);
    ko::GameObject& sim = ko::GameObject::Create("FakePlayerManager");
    sim.AddComponent<FakePlayerManager>().mode = GameMode::MarbleGame;

    ko::GameObject& obj = ko::GameObject::Create("MarbleGameStageManager");
    obj.SetActive(false);  // wakes with its settings in place
    auto& stage = obj.AddComponent<MarbleGameStageManager>();
    stage.respawnPoint = &Viewpoint("RespawnPoint", {-5.4f, 0, 0.9f}, 0, 90);
    stage.cameraWaitingPoint = &Viewpoint("CameraWaitingPoint", {-8.6f, 2.1f, 2.6f}, 12, 118);
    stage.cameraGameStartPoint = &Viewpoint("CameraGameStartPoint", {-6.7f, 2.0f, 0}, 12, 90);
    stage.cameraVictroyShowPoint = &Viewpoint("CameraVictroyShowPoint", {1.2f, 2.4f, -1.6f}, 38, 55);
    stage.cameraMotion = &motion;
    stage.marbleTemplate = ko::Resources::Template(kMarbleTemplate);
    if (auto* hole = yard.GetComponentInChildren<CenterHoleLogic>()) stage.centerHole = hole;
    eye.transform().SetPosition(stage.cameraWaitingPoint->position());
    eye.transform().SetRotation(stage.cameraWaitingPoint->rotation());
    obj.AddComponent<MarbleAimView>().stage = &stage;
    obj.SetActive(true);
}

}  // namespace

void RegisterMarblesContent() {
    if (!ko::Resources::Template(PlayerHud::kTemplatePath)) RegisterHudContent();
    marble_props::RegisterMarbleTemplates();
    ko::SceneManager::Register(ModeTable::SceneName(GameMode::MarbleGame), BuildMarbleGame);
}
