// The marble wall scene, as a level designer would place it.
#include "modes/marble_wall/marble_wall_content.h"

#include "content/hud/hud_content.h"
#include "content/hud/hud_parts.h"
#include "modes/marble_kit/marble_aim_view.h"
#include "modes/marble_kit/marble_props.h"
#include "modes/marble_wall/marble_tags.h"
#include "modes/marble_wall/marble_wall_stage_manager.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace marble_props;

// The lane runs along x from kMinX to the wall and reaches kHalfZ to each side of z = 0, so it is
// 6.4 wide. Floor, borders, bricks and marks are all measured from these.
constexpr float kMinX = -3.0f, kHalfZ = 3.2f;
const ko::Color kBrick = ko::Color::Hex(0xC8553D);
const ko::Color kBrickDark = ko::Color::Hex(0x9E3D2B);
const ko::Color kEnemyRed = ko::Color::Hex(0xE5322D);

// Builds the static surroundings: floor, wall, borders, ground and marks. Boxes are given by
// centre and full size, so the floor, 0.5 thick and centred at -0.25, has its top at y = 0, and
// the other heights count from there.
void BuildLane() {
    const float wallX = kMarbleWallFaceX;
    ko::GameObject& floor =
        Box("Floor", {(kMinX + wallX) / 2, -0.25f, 0}, {wallX - kMinX, 0.5f, kHalfZ * 2}, SandMaterial());
    if (auto* c = floor.GetComponent<ko::BoxCollider>()) {
        c->friction = 0.8f;
        c->bounciness = 0.3f;
    }
    // The wall: courses of bricks, staggered, on a solid core the marbles bounce off.
    ko::GameObject& wall =
        Box("Wall", {wallX + 0.3f, 0.6f, 0}, {0.6f, 1.2f, kHalfZ * 2 + 0.6f},
            SharedMaterial("Material/Mode7MarbleWall/Mortar", ko::Color::Hex(0xE9D8C4)), true, 1.0f);
    ko::MaterialPtr brick = SharedMaterial("Material/Mode7MarbleWall/Brick", kBrick);
    ko::MaterialPtr brickDark = SharedMaterial("Material/Mode7MarbleWall/BrickDark", kBrickDark);
    constexpr float kBrickW = 0.58f, kBrickH = 0.18f;
    for (int row = 0; row < 6; ++row) {
        // Odd rows start half a brick, 0.29, further along, so the joints do not line up.
        float offset = row % 2 ? kBrickW / 2 : 0;
        int n = 0;
        // The row fills the core's length from -3.5 to 3.5 in steps of 0.62, and a brick that
        // would stick out is left off: even rows get 11 bricks, odd rows 10. The 1e-3 absorbs
        // rounding in the summed z.
        for (float z = -kHalfZ - 0.3f + offset; z + kBrickW <= kHalfZ + 0.3f + 1e-3f;
             z += kBrickW + 0.04f, ++n) {
            ko::GameObject& b = ko::GameObject::Create("Brick", &wall.transform());
            // Scene coordinates, although the brick is a child of the wall. Rows are 0.2 apart,
            // and the sixth ends at 1.11 + 0.09 = 1.2, level with the core's top. In x a brick
            // stands 0.04 proud of the core's face.
            b.transform().SetPosition({wallX - 0.01f, 0.11f + row * (kBrickH + 0.02f), z + kBrickW / 2});
            // Every third brick is dark, and adding the row shifts the pattern: bricks 0, 3, 6 in
            // row 0, but 2, 5, 8 in row 1.
            ko::AddMeshRenderer(b, ko::primitives::Cube({0.06f, kBrickH, kBrickW}),
                                (n + row) % 3 ? brick : brickDark);
        }
    }
    ko::MaterialPtr wood = SharedMaterial("Material/Mode5MarbleGame/Wood", kWood);
    // Centred on y = 0, the borders rise 0.3 above the sand. Their inner faces lie at 3.195, just
    // inside the floor's edge at 3.2, so no gap opens between them.
    Box("BorderLeft", {(kMinX + wallX) / 2, 0, kHalfZ + 0.12f}, {wallX - kMinX, 0.6f, 0.25f}, wood, true,
        0.5f);
    Box("BorderRight", {(kMinX + wallX) / 2, 0, -kHalfZ - 0.12f}, {wallX - kMinX, 0.6f, 0.25f}, wood, true,
        0.5f);
    Box("BorderNear", {kMinX - 0.12f, 0, 0}, {0.25f, 0.6f, kHalfZ * 2 + 0.5f}, wood, true, 0.5f);
    // Its top is at -0.5, level with the underside of the floor; the plants are given the same
    // height.
    Box("Ground", {0, -0.55f, 0}, {120, 0.1f, 120},
        SharedMaterial("Material/Mode5MarbleGame/Ground", ko::Color::Hex(0x9CCB6B)), false);
    PlantSurroundings(kMinX, wallX, kHalfZ, -0.5f);
    // Distance marks on the sand every metre toward the wall.
    ko::MaterialPtr mark = SharedMaterial("Material/Mode7MarbleWall/Mark", ko::Color::Hex(0xFFFFFF, 0.55f));
    // Stops 0.2 short of the wall so that no mark touches the bricks.
    for (float x = 2.0f; x < wallX - 0.2f; x += 1.0f)
        Box("Mark", {x, 0.003f, 0}, {0.03f, 0.006f, kHalfZ * 2 - 0.4f}, mark, false);
}

std::shared_ptr<const ko::AnimatorController> EnemyController() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "MarbleWallEnemy";
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Crouch", ko::HumanMotion::Crouch);
    ko::humanoid::AddState(*c, "Throw", ko::HumanMotion::Throw);
    ko::humanoid::AddState(*c, "Victory", ko::HumanMotion::Celebrate);
    return c;
}

MarbleWallEnemyLogic& BuildEnemy() {
    ko::GameObject& enemy = ko::GameObject::Create("Enemy");
    enemy.transform().SetPosition({0.45f, 0, -1.25f});
    // A yaw of 90 faces along +x, toward the wall, as the respawn point does.
    enemy.transform().SetEulerAngles({0, 90, 0});
    ko::HumanoidRig::Build(enemy, {.color = kEnemyRed, .girth = 1.15f}, EnemyController());
    return enemy.AddComponent<MarbleWallEnemyLogic>();
}

// The tags over the two marbles, on the mode's own canvas under the HUD's result screens.
void BuildTags(MarbleWallStageManager& stage) {
    using namespace hud_content;
    ko::GameObject& canvasObj = ko::GameObject::Create("MarbleWallCanvas");
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;
    auto tag = [&](const char* name, const char* key, ko::Color rim) -> ko::RectTransform& {
        // Pivot at the bottom middle: the tag stands on the point above its marble.
        ko::GameObject& pill = RimPanel(name, canvasObj, {{0, 0}, {0, 0}, {0.5f, 0}, {0, 0}, {230, 78}}, rim);
        LocalLabel(Widget("Text", pill, Fill(6)), key, 38);
        pill.SetActive(false);
        return *pill.GetComponent<ko::RectTransform>();
    };
    auto& tags = canvasObj.AddComponent<MarbleTags>();
    tags.stage = &stage;
    tags.yours = &tag("YoursTag", "Hud_MarbleWall_Yours", marble_props::kGold);
    tags.theirs = &tag("TheirsTag", "Hud_MarbleWall_Theirs", kEnemyRed);
}

void BuildMarbleWall() {
    SetTheLook();
    BuildLane();

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 150;
    auto& motion = eye.AddComponent<CameraMotionController>();

    BuildHud(GameMode::MarbleWall);  // three marbles: its panel shows three icons
    scene_kit::AddMatchSimulator(GameMode::MarbleWall);

    // The enemy before the stage: its crouch at the start comes first, the stage's throw then
    // replaces it.
    MarbleWallEnemyLogic& enemy = BuildEnemy();

    ko::GameObject& line = ko::GameObject::Create("BestLine");
    line.transform().SetPosition({0, 0.008f, 0});
    auto lineMat = [](const char* name, ko::Color c) {
        return SharedMaterial(std::string("Material/Mode7MarbleWall/") + name, c, true);
    };
    std::vector<ko::MaterialPtr> lineMats{lineMat("BestLineEnemy", kEnemyRed),
                                          lineMat("BestLineMine", kGold)};
    ko::AddMeshRenderer(line, ko::primitives::Cube({0.09f, 0.012f, kHalfZ * 2 - 0.1f}), lineMats[0])
        .castShadows = false;

    ko::GameObject& obj = ko::GameObject::Create("MarbleWallStageManager");
    obj.SetActive(false);  // wakes with its settings in place
    auto& stage = obj.AddComponent<MarbleWallStageManager>();
    stage.respawnPoint = &Viewpoint("RespawnPoint", {-1.0f, 0, 0.9f}, 0, 90);
    // The wait, behind the two of them down the lane: the player with a marble in hand and the
    // enemy in the lower middle, the wall and the marks beyond, where the enemy's marble rolls.
    stage.cameraWaitingPoint =
        &ViewpointLooking("CameraWaitingPoint", {-7.0f, 3.2f, -0.3f}, {1.5f, -1.6f, -0.3f});
    // High behind the marble: it hangs above the HUD's panels with the wall's foot beyond it.
    stage.cameraGameStartPoint = &Viewpoint("CameraGameStartPoint", {-2.4f, 4.7f, 0}, 48, 90);
    stage.cameraVictroyShowPoint = &ViewpointLooking(
        "CameraVictroyShowPoint", {kMarbleWallFaceX - 4.2f, 3.4f, -2.8f}, {kMarbleWallFaceX - 0.8f, 0, 0});
    stage.cameraMotion = &motion;
    stage.marbleTemplate = ko::Resources::Template(kMarbleTemplate);
    stage.enemyLogic = &enemy;
    stage.bestLine = &line;
    stage.bestLineMats = lineMats;
    stage.enemyMarbleMaterial = MarbleMaterial(kEnemyLook);
    eye.transform().SetPosition(stage.cameraWaitingPoint->position());
    eye.transform().SetRotation(stage.cameraWaitingPoint->rotation());
    obj.AddComponent<MarbleAimView>().stage = &stage;
    obj.SetActive(true);
    BuildTags(stage);
}

}  // namespace

void RegisterMarbleWallContent() {
    marble_props::RegisterMarbleTemplates();
    scene_kit::RegisterMatchScene(GameMode::MarbleWall, BuildMarbleWall);
}
