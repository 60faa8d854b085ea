// The arena: two long platforms in the teams' colours over teal water, a gap between their
// edges, the rope with its red ribbon over the gap, and the camera from the side.
#include <string>

#include "modes/scene_kit/blocks.h"
#include "modes/tug_war/tug_war_camera_rig.h"
#include "modes/tug_war/tug_war_character_logic.h"
#include "modes/tug_war/tug_war_parts.h"
#include "modes/tug_war/tug_war_splash.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"

namespace tug_war_content {

using scene_kit::Block;

namespace {

ko::GameObject& Volume(const std::string& name, const char* tag, ko::Vector3 centre, ko::Vector3 size) {
    ko::GameObject& obj = ko::GameObject::Create(name);
    obj.tag = tag;
    obj.transform().SetPosition(centre);
    obj.AddComponent<ko::BoxCollider>(size).isTrigger = true;
    return obj;
}

// One team's platform: the deck, a trim at the edge, legs into the water and the win mark.
void Platform(const std::string& name, float side, ko::Color color) {
    ko::GameObject& root = ko::GameObject::Create(name);
    ko::Transform* at = &root.transform();
    auto deck = SharedMaterial("Material/Mode4TugWar/" + name, color);
    auto trim = SharedMaterial("Material/Mode4TugWar/Trim", ko::Color::Hex(0xFFF4DE));
    auto legs = SharedMaterial("Material/Mode4TugWar/Legs", ko::Color::Hex(0x8A5A3C));
    auto mark = SharedMaterial("Material/Mode4TugWar/" + name + "Mark",
                               ko::Color::Lerp(color, ko::Color::white(), 0.55f));
    const float midZ = side * (kEdge + kPlatformLength / 2);
    Block("Deck", at, {0, -0.4f, midZ}, {kPlatformWidth, 0.8f, kPlatformLength}, deck);
    // A white lip along the edge shows where the platform ends.
    Block("Edge", at, {0, 0.02f, side * (kEdge + 0.2f)}, {kPlatformWidth + 0.1f, 0.1f, 0.4f}, trim, false);
    for (float z : {4.0f, 14.0f, 24.0f, 34.0f})
        for (float x : {-kPlatformWidth / 2 + 0.4f, kPlatformWidth / 2 - 0.4f})
            Block("Leg", at, {x, -2.2f, side * (kEdge + z)}, {0.5f, 3.2f, 0.5f}, legs);
    // The mark the ribbon has to reach for this team's win.
    Block("WinMark", at, {0, 0.015f, side * 5.5f}, {kPlatformWidth, 0.04f, 0.35f}, mark, false);
}

void Splash() {
    ko::GameObject& obj = ko::GameObject::Create(tug_war_splash::kEmitterName);
    auto& burst = obj.AddComponent<ko::ParticleBurst>();
    ko::ParticleSettings s;
    s.minSpeed = 2.5f;
    s.maxSpeed = 5.5f;
    s.minLifetime = 0.5f;
    s.maxLifetime = 0.9f;
    s.minSize = 0.1f;
    s.maxSize = 0.22f;
    s.spreadAngle = 35;
    s.emitRadius = 0.35f;
    s.colors = {ko::Color::white(), ko::Color::Hex(0xBFF3FF), ko::Color::Hex(0x7FDCEB)};
    s.shrink = true;
    burst.settings = s;
}

}  // namespace

void BuildArena() {
    Platform("TeamOnePlatform", -1, kTeamOne);
    Platform("TeamTwoPlatform", 1, kTeamTwo);

    auto water = SharedMaterial("Material/Mode4TugWar/Water", kWater);
    ko::GameObject& sea = ko::GameObject::Create("Water");
    sea.transform().SetPosition({0, kWaterY, 0});
    ko::AddMeshRenderer(sea, ko::primitives::Plane(160, 160, 1), water).castShadows = false;

    // A buoy in the gap marks the centre the ribbon starts from.
    auto buoy = SharedMaterial("Material/Mode4TugWar/Buoy", ko::Color::white());
    ko::GameObject& post = Block("CentreBuoy", nullptr, {0, kWaterY + 0.3f, -kPlatformWidth / 2 - 0.6f},
                                 {0.5f, 0.6f, 0.5f}, buoy);
    (void)post;

    // Past each edge, over the water: whoever is dragged into it falls. Below the surface: the
    // water that swallows them.
    Volume("BridgeEdgeTeamOne", TugWarCharacterLogic::kEdgeTag, {0, 1.0f, -kEdge + 0.4f},
           {kPlatformWidth + 2, 3, 0.8f});
    Volume("BridgeEdgeTeamTwo", TugWarCharacterLogic::kEdgeTag, {0, 1.0f, kEdge - 0.4f},
           {kPlatformWidth + 2, 3, 0.8f});
    Volume("WaterPlane", TugWarCharacterLogic::kWaterTag, {0, kWaterY - 0.6f, 0}, {40, 0.8f, 120});
    Splash();

    ko::GameObject& sun = ko::GameObject::Create("Sun");
    sun.transform().SetRotation(ko::Quaternion::LookRotation({0.45f, -0.8f, 0.35f}));
    sun.AddComponent<ko::Light>().intensity = 0.95f;
}

ko::Transform& BuildRope(TugWarStageManager& stage) {
    ko::GameObject& line = ko::GameObject::Create("RopeLine");
    auto rope = SharedMaterial("Material/Mode4TugWar/Rope", ko::Color::Hex(0xD9B67A));
    auto ribbon = SharedMaterial("Material/Mode4TugWar/Ribbon", ko::Color::Hex(0xF2394B));
    ko::GameObject& cord = ko::GameObject::Create("Rope", &line.transform());
    cord.transform().SetLocalPosition({0, kRopeY, 0});
    cord.transform().SetLocalEulerAngles({90, 0, 0});
    const float ropeLength = 2 * (kFrontSeat + kSeatSpacing * kSeatsPerTeam) + 2;
    ko::AddMeshRenderer(cord, ko::primitives::Cylinder(0.06f, ropeLength, 8), rope);
    ko::GameObject& tag = ko::GameObject::Create("Ribbon", &line.transform());
    tag.transform().SetLocalPosition({0, kRopeY - 0.35f, 0});
    ko::AddMeshRenderer(tag, ko::primitives::Cube({0.08f, 0.7f, 0.3f}), ribbon);

    // Seats face the rope's middle, on the side of the hand they hold it with: even seats hold
    // it on their left, odd ones on their right.
    for (int i = 0; i < kSeatsPerTeam; ++i) {
        float z = kFrontSeat + kSeatSpacing * static_cast<float>(i);
        float hand = i % 2 == 0 ? 1.0f : -1.0f;
        ko::GameObject& one = ko::GameObject::Create("MyTeamPos_" + std::to_string(i));
        one.transform().SetPosition({hand * kSeatSide, 0, -z});
        one.transform().SetRotation(ko::Quaternion::LookRotation(ko::Vector3::forward()));
        stage.myTeamPosTrans.emplace_back(&one.transform());
        ko::GameObject& two = ko::GameObject::Create("AnotherTeamPos_" + std::to_string(i));
        two.transform().SetPosition({-hand * kSeatSide, 0, z});
        two.transform().SetRotation(ko::Quaternion::LookRotation(ko::Vector3::back()));
        stage.anotherTeamPosTrans.emplace_back(&two.transform());
    }
    stage.lineTrans = &line.transform();
    return line.transform();
}

void BuildCamera(ko::Transform& rope) {
    ko::GameObject& rig = ko::GameObject::Create("CameraRig");
    auto& follow = rig.AddComponent<TugWarCameraRig>();
    follow.rope = &rope;
    // The player's team runs on down behind the tapping bar: a seat in its last rows draws the
    // view back a little, so the player stays above the bar.
    follow.follow = 0.85f;
    follow.focusFrom = -13.5f;
    follow.maxBack = 3.0f;
    ko::GameObject& eye = ko::GameObject::Create("Main Camera", &rig.transform());
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.farClipPlane = 200;
    camera.fieldOfView = 40;
    // High behind team One and a little aside, down the rope, from far enough that the other
    // team does not shrink to specks: the player's team fills the middle of the screen down to
    // the tapping bar, the gap with the ribbon above it and the other team beyond.
    eye.transform().SetLocalPosition({5.0f, 15.0f, -34.0f});
    eye.transform().LookAt({-1.0f, -5.0f, 4.0f});
}

void BuildResultViews(TugWarStageManager& stage) {
    // From the side of the gap, level with the losers' edge: the losing team queues across
    // the picture toward the edge and drops into the water in front of it.
    auto view = [](const char* name, float edgeSide) -> ko::Transform& {
        ko::GameObject& point = ko::GameObject::Create(name);
        float z = edgeSide * kEdge * 2;
        point.transform().SetPosition({-22, 9, z});
        point.transform().LookAt({0, -5, z});  // the rope in the upper part, over the HUD's panels
        return point.transform();
    };
    stage.cameraWinPoint = &view("CameraWinPoint", 1);
    stage.cameraLossPoint = &view("CameraLossPoint", -1);
}

}  // namespace tug_war_content
