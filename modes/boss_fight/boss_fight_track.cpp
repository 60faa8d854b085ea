// The runway and the arena: a long red strip with yellow curbs over a sunny void, the spawn
// points of the pick-ups in three lanes with their shadows, the end line arch, and a round
// arena with the boss's podium.
#include <string>

#include "modes/boss_fight/boss_fight_buff_spawn_point.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "modes/scene_kit/blocks.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace boss_fight_content {

using scene_kit::Block;

namespace {

// Lays out kRows rows of pick-up points. The points hang under the track, and each one keeps a
// pointer to its own shadow disc.
void SpawnPoints(ko::Transform* parent) {
    auto shadow = SharedMaterial("Material/Mode10BossFight/Shadow", ko::Color::Hex(0x7A2230));
    for (int row = 0; row < kRows; ++row) {
        float z = kFirstRow + kRowSpacing * static_cast<float>(row);
        // Two lanes of three in every row, so there is always a choice to make.
        for (int k = 0; k < 2; ++k) {
            // The step between the two lanes is 1 in even rows and 2 in odd rows, so the two
            // indices can't meet. Row 0 uses lanes 0 and 1, row 3 uses 0 and 2, row 4 uses 1 and
            // 2. The pattern repeats after six rows, and by then each lane has been left empty
            // twice.
            float x = kLanes[(row + k * (1 + row % 2)) % 3];
            ko::GameObject& point = ko::GameObject::Create("BuffSpawnPoint", parent);
            point.transform().SetPosition({x, kPickUpHeight, z});
            ko::GameObject& disc = ko::GameObject::Create("Shadow", &point.transform());
            // The disc is a child of the floating point, so the pick-up height is taken off again
            // to bring it down to 0.02 above the runway's top at y = 0.
            disc.transform().SetLocalPosition({0, -kPickUpHeight + 0.02f, 0});
            ko::AddMeshRenderer(disc, ko::primitives::Cylinder(0.32f, 0.02f, 14), shadow).castShadows = false;
            // The disc starts hidden, and the spawn point gets the pointer through which it can be
            // shown.
            disc.SetActive(false);
            point.AddComponent<BossFightBuffSpawnPoint>().shadowObj = &disc;
        }
    }
}

void EndLine(ko::Transform* parent) {
    auto trim = SharedMaterial("Material/Mode10BossFight/Trim", kTrim);
    auto white = SharedMaterial("Material/Mode10BossFight/White", ko::Color::white());
    ko::GameObject& line = ko::GameObject::Create("EndLine", parent);
    line.tag = BossFightPlayerLogic::kEndLineTag;
    line.transform().SetPosition({0, 1, kEndLineZ});
    // As a trigger the box reports the runner instead of blocking. It is one unit wider than the
    // runway, which leaves half a unit over on each side.
    line.AddComponent<ko::BoxCollider>(ko::Vector3(kTrackHalfWidth * 2 + 1, 2, 0.5f)).isTrigger = true;
    // A chequered strip and an arch over it; they stay when the volume is used up.
    ko::GameObject& look = ko::GameObject::Create("EndLineLook", parent);
    // Each check is a quarter of the half width, so eight of them fill the strip from curb to
    // curb. The centres run from -0.875 to +0.875 of the half width.
    for (int i = 0; i < 8; ++i) {
        float x = -kTrackHalfWidth + kTrackHalfWidth * 2 * (static_cast<float>(i) + 0.5f) / 8;
        Block("Check", &look.transform(), {x, 0.01f, kEndLineZ}, {kTrackHalfWidth / 4, 0.03f, 0.6f},
              i % 2 ? white : SharedMaterial("Material/Mode10BossFight/Ink", ko::Color::Hex(0x2A2238)),
              false);
    }
    for (float side : {-1.0f, 1.0f})
        Block("ArchPost", &look.transform(), {side * (kTrackHalfWidth + 0.3f), 1.6f, kEndLineZ},
              {0.35f, 3.2f, 0.35f}, trim);
    // The beam's underside is at 3.075, a little below the post tops at 3.2, so no gap shows at
    // the joints.
    Block("ArchTop", &look.transform(), {0, 3.3f, kEndLineZ}, {kTrackHalfWidth * 2 + 1.0f, 0.45f, 0.35f},
          trim);
}

}  // namespace

// Scaling by the frame time keeps the turning speed the same at any frame rate: 90 degrees per
// second over a 0.02 s frame gives 1.8 degrees.
void Spin::Update() {
    transform().Rotate({0, degreesPerSecond * ko::Time::deltaTime(), 0});
}

// Builds the scenery under one root, then gives the stage the two transforms it needs. Those
// markers and the sun are created outside the Track root, so moving or hiding the track leaves
// them alone.
void BuildTrack(BossFightStageManager& stage) {
    ko::GameObject& root = ko::GameObject::Create("Track");
    ko::Transform* at = &root.transform();
    auto runway = SharedMaterial("Material/Mode10BossFight/Runway", kRunway);
    auto stripe = SharedMaterial("Material/Mode10BossFight/Stripe", ko::Color::Hex(0xFF8A7A));
    auto trim = SharedMaterial("Material/Mode10BossFight/Trim", kTrim);
    auto ground = SharedMaterial("Material/Mode10BossFight/Ground", ko::Color::Hex(0xFFE7B8));
    auto arena = SharedMaterial("Material/Mode10BossFight/Arena", ko::Color::Hex(0xFFB347));

    const float length = kEndLineZ + 6;
    Block("Ground", at, {0, -1.6f, 40}, {60, 1, 140}, ground, false);
    // With its centre at length / 2 - 4 the runway reaches from z = -4 to two units past the end
    // line. Its top lies at y = 0, the level the dashes, checks and shadows are measured from.
    Block("Runway", at, {0, -0.25f, length / 2 - 4}, {kTrackHalfWidth * 2, 0.5f, length}, runway, false);
    for (float side : {-1.0f, 1.0f})
        Block("Curb", at, {side * (kTrackHalfWidth + 0.15f), -0.1f, length / 2 - 4}, {0.3f, 0.5f, length},
              trim);
    for (float lane : {-0.425f, 0.425f})
        for (float z = 2; z < kEndLineZ - 2; z += 4)
            Block("Dash", at, {lane, 0.005f, z}, {0.06f, 0.01f, 1.6f}, stripe, false);

    // The arena: a round stage beyond the end line, the boss's podium at its far side.
    ko::GameObject& stageDisc = ko::GameObject::Create("Arena", at);
    // Half the disc's thickness is taken off, so the arena's top is level with kArenaCentre. The
    // rim sits 0.05 lower and 0.4 wider, so it shows as a border without fighting the disc for the
    // same surface.
    stageDisc.transform().SetPosition(kArenaCentre + ko::Vector3(0, -0.25f, 0));
    ko::AddMeshRenderer(stageDisc, ko::primitives::Cylinder(7.5f, 0.5f, 28), arena).castShadows = false;
    ko::GameObject& rim = ko::GameObject::Create("ArenaRim", at);
    rim.transform().SetPosition(kArenaCentre + ko::Vector3(0, -0.3f, 0));
    ko::AddMeshRenderer(rim, ko::primitives::Cylinder(7.9f, 0.5f, 28), trim).castShadows = false;

    SpawnPoints(at);
    EndLine(at);

    // The respawn marker is given no position here, while the fight marker is placed at kFightPos.
    ko::GameObject& respawn = ko::GameObject::Create("RespawnPoint");
    stage.respawnPoint = &respawn.transform();
    ko::GameObject& fight = ko::GameObject::Create("PlayerFinalPos");
    fight.transform().SetPosition(kFightPos);
    stage.playerFinalPos = &fight.transform();

    ko::GameObject& sun = ko::GameObject::Create("Sun");
    sun.transform().SetRotation(ko::Quaternion::LookRotation({-0.35f, -0.8f, 0.5f}));
    sun.AddComponent<ko::Light>().intensity = 0.95f;
}

}  // namespace boss_fight_content
