// The marble toss scene: the yard, the camera and its viewpoints, the HUD, the match
// simulator, the stage controller, the aim arrow, as a level designer would place them.
#include "modes/marbles/marbles_content.h"

#include <cmath>

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "content/hud/hud_sprites.h"
#include "modes/marble_kit/marble_aim_view.h"
#include "modes/marble_kit/marble_props.h"
#include "modes/marbles/hole_time_view.h"
#include "modes/marbles/marble_game_stage_manager.h"
#include "modes/marbles/marbles_yard.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace {

using namespace marble_props;
using namespace marbles_content;

// The hole's count, on the mode's own canvas under the HUD's result screens: under the
// clock, above the far end of the yard where the hole lies.
void BuildHoleTimeView(MarbleGameStageManager& stage) {
    using namespace hud_content;
    ko::GameObject& canvasObj = ko::GameObject::Create("MarblesCanvas");
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;
    ko::GameObject& pill = RimPanel("HoleTime", canvasObj, At({0.5f, 1}, {0, -168}, {600, 118}), kPurple);
    ko::Text& line = Label(Widget("Text", pill, At({0.5f, 1}, {0, -10}, {560, 58})), 42);
    ko::Image& fill = FillBar(pill, At({0.5f, 0}, {0, 18}, {520, 26}), kBarWhite, kPurple);
    fill.SetFillAmount(0);
    pill.SetActive(false);
    auto& view = canvasObj.AddComponent<HoleTimeView>();
    view.stage = &stage;
    view.hole = stage.centerHole;
    view.node = &pill;
    view.text = &line;
    view.fill = &fill;
}

void BuildMarbleGame() {
    SetTheLook();
    ko::GameObject& yard = BuildYard();

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 42;
    camera.farClipPlane = 150;
    auto& motion = eye.AddComponent<CameraMotionController>();

    // The HUD first: on the start broadcast it shows its panel before the stage moves on.
    BuildHud(GameMode::MarbleGame);
    scene_kit::AddMatchSimulator(GameMode::MarbleGame);

    ko::GameObject& obj = ko::GameObject::Create("MarbleGameStageManager");
    obj.SetActive(false);  // wakes with its settings in place
    auto& stage = obj.AddComponent<MarbleGameStageManager>();
    stage.respawnPoint = &Viewpoint("RespawnPoint", {-5.4f, 0, 0.9f}, 0, 90);
    stage.cameraWaitingPoint =
        &ViewpointLooking("CameraWaitingPoint", {-8.3f, 1.9f, 3.4f}, {-3.2f, 0.2f, -0.4f});
    // The aiming view, far back over the shooting line with a long lens: the loaded marble
    // just above the Marbles panel, the sand it rolls over marked out ahead of it, the hole
    // large at the far end under the hole's count; the lower part is free for the thumb.
    stage.cameraGameStartPoint = &Viewpoint("CameraGameStartPoint", {-8.6f, 2.9f, 0}, 26, 90);
    // The win close-up: the hole in the upper half of the picture, clear of the Marbles
    // panel in the lower third (the view pitched further down than the line to the hole).
    const ko::Vector3 closeUp{1.8f, 2.1f, -1.5f};
    const ko::Vector3 toHole = kHoleCentre - closeUp;
    const float level = std::sqrt(toHole.x * toHole.x + toHole.z * toHole.z);
    stage.cameraVictroyShowPoint =
        &Viewpoint("CameraVictroyShowPoint", closeUp, std::atan2(-toHole.y, level) * ko::kRad2Deg + 10.0f,
                   std::atan2(toHole.x, toHole.z) * ko::kRad2Deg);
    stage.cameraMotion = &motion;
    stage.marbleTemplate = ko::Resources::Template(kMarbleTemplate);
    if (auto* hole = yard.GetComponentInChildren<CenterHoleLogic>()) stage.centerHole = hole;
    eye.transform().SetPosition(stage.cameraWaitingPoint->position());
    eye.transform().SetRotation(stage.cameraWaitingPoint->rotation());
    obj.AddComponent<MarbleAimView>().stage = &stage;
    obj.SetActive(true);
    BuildHoleTimeView(stage);
}

}  // namespace

void RegisterMarblesContent() {
    marble_props::RegisterMarbleTemplates();
    scene_kit::RegisterMatchScene(GameMode::MarbleGame, BuildMarbleGame);
}
