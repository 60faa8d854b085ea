// The candy scene, wired as a level designer would place it.
#include "modes/candy/candy_content.h"

#include "content/hud/hud_content.h"
#include "content/scene_look.h"
#include "core/camera_motion_controller.h"
#include "modes/candy/candy_parts.h"
#include "modes/candy/candy_stage_logic.h"
#include "modes/candy/candy_stage_manager.h"
#include "modes/candy/draw_line_manager.h"
#include "modes/candy/fixed_follow_camera.h"
#include "modes/candy/key_needle.h"
#include "modes/candy/open_table.h"
#include "modes/candy/table_manager.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"

namespace candy_content {

namespace {

// Runs first in BuildCandy and needs nothing from the room or the stage. The fog is complete at
// 16, well inside the camera's far plane of 40, so distant geometry has faded out before the far
// plane would cut it off.
void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x2A1D33),
                    .skyHorizon = ko::Color::Hex(0x5A3B52),
                    .skyGround = ko::Color::Hex(0x2A1D33),
                    .fogStart = 6,
                    .fogEnd = 16,
                    .ambientSky = ko::Color(0.62f, 0.58f, 0.6f),
                    .ambientGround = ko::Color(0.35f, 0.3f, 0.3f),
                    // a warm lamp above the player's left shoulder
                    .sun = SceneSun{.name = "Lamp",
                                    .eulerAngles = {62, 25, 0},
                                    .color = ko::Color(1.0f, 0.93f, 0.82f),
                                    .intensity = 0.8f}});
}

// The overview pose comes from the room and the target is the stage's plate, so both must be built
// before the camera.
ko::GameObject& BuildCamera(ko::GameObject& target, const Room& room) {
    ko::GameObject& obj = ko::GameObject::Create("Main Camera");
    obj.tag = "MainCamera";
    auto& camera = obj.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    // The candy is only 0.12 in radius and is seen from close by; a larger near distance could cut
    // into it as the camera closes in.
    camera.nearClipPlane = 0.02f;
    camera.farClipPlane = 40;
    // The lobby waits with the covered candies in view, from a little further back.
    obj.transform().SetPosition(room.overview->transform().position() + ko::Vector3(0, 0.35f, -0.45f));
    // The offset above is in world axes, 0.35 up and 0.45 back along z, and the angles are copied
    // unchanged, so the view is shifted without being turned.
    obj.transform().SetEulerAngles(room.overview->transform().eulerAngles());
    obj.AddComponent<CameraMotionController>();
    auto& follow = obj.AddComponent<FixedFollowCamera>();
    // It holds over the candy's plate: following the needle itself slid the candy under the chat.
    follow.target = &target.transform();
    follow.freazeY = true;
    return obj;
}

// Builds the whole scene in dependency order: the room and the stage come first because the
// camera, the judge and the manager all take pointers from them. The judge and the manager are
// filled in while inactive and woken at the very end.
void BuildCandy() {
    SetTheLook();
    Room room = BuildRoom();
    Stage stage = BuildStage();
    ko::GameObject& cameraObj = BuildCamera(*stage.plate, room);
    BuildHud(GameMode::CandyChallenge);
    Canvas canvas = BuildCanvas();
    (void)canvas;

    scene_kit::AddMatchSimulator(GameMode::CandyChallenge);

    // One object serves as the line manager's host, as the parent of the strokes and, further
    // down, as the judge's lineObj, so all three refer to the same strokes.
    ko::GameObject& lines = *stage.lines;
    auto& draw = lines.AddComponent<DrawLineManager>();
    draw.target = ko::Resources::Template("Prefab/Mode1Candy/DrawLine");
    draw.drawLineParent = &lines;

    ko::GameObject& judgeObj = ko::GameObject::Create("CandyStageLogic");
    judgeObj.SetActive(false);  // wakes with its scene references in place
    auto& judge = judgeObj.AddComponent<CandyStageLogic>();
    judge.needle = stage.needle;
    judge.needlePoint = stage.needlePoint;
    judge.needleParticleSystem = stage.dust->GetComponent<ko::ParticleBurst>();
    judge.backGround = stage.cloth;
    judge.circleBackground = stage.plate;
    // The rings are handed over by index, so the order white, green, red in Stage must stay in
    // step with these three lines.
    judge.whiteTipCircle = stage.rings[0];
    judge.greenTipCircle = stage.rings[1];
    judge.redTipCircle = stage.rings[2];
    judge.tipCircles = stage.ringsParent;
    judge.lineObj = stage.lines;
    judge.audioSource = &judgeObj.AddComponent<ko::AudioSource>();
    judgeObj.AddComponent<KeyNeedle>();

    ko::GameObject& managerObj = ko::GameObject::Create("CandyStageManager");
    // Kept inactive for the same reason as the judge: the tables, poses and curtains below must be
    // set before the manager wakes.
    managerObj.SetActive(false);
    auto& manager = managerObj.AddComponent<CandyStageManager>();
    for (ko::GameObject* table : room.tables)
        manager.tables.emplace_back(table->GetComponent<TableManager>());
    manager.needleObj = stage.needle;
    manager.boxObj = stage.box;
    manager.stageRootObj = stage.root;
    manager.candyTablesTrans = &room.tablesRoot->transform();
    ko::GameObject& backgroundRoot = ko::GameObject::Create("BackGroundRoot");
    manager.backGroundTrans = &backgroundRoot.transform();
    // The manager starts from the overview pose itself, not from the set-back position the camera
    // was given. The numbered fields that follow count from 1 while the room's arrays count from
    // 0, so cameraPoses[0] becomes cakeCameraPos1.
    manager.startGamePoint = &room.overview->transform();
    manager.cakeCameraPos1 = &room.cameraPoses[0]->transform();
    manager.cakeCameraPos2 = &room.cameraPoses[1]->transform();
    manager.cakeCameraPos3 = &room.cameraPoses[2]->transform();
    manager.cakeCameraPos4 = &room.cameraPoses[3]->transform();
    manager.curtanTrans1 = &room.curtains[0]->transform();
    manager.curtanTrans2 = &room.curtains[1]->transform();
    manager.curtanTrans3 = &room.curtains[2]->transform();
    manager.curtanTrans4 = &room.curtains[3]->transform();
    // BuildCamera added this component, so the lookup depends on the camera having been built
    // above.
    manager.cameraMotion = cameraObj.GetComponent<CameraMotionController>();
    managerObj.AddComponent<OpenTable>();

    // The judge casts its first ray on waking: the needle must stand where it will.
    judgeObj.SetActive(true);
    // Woken second, so the judge has already woken by the time the manager does.
    managerObj.SetActive(true);
}

}  // namespace

}  // namespace candy_content

// The templates are registered before the scene that uses them; BuildCandy is only handed over
// here as a callback, and looks up the stroke template when it runs.
void RegisterCandyContent() {
    candy_content::RegisterTemplates();
    scene_kit::RegisterMatchScene(GameMode::CandyChallenge, candy_content::BuildCandy);
}
