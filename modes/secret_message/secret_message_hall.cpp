// The hall, the guard and the two talkers.
#include <memory>

#include "core/localization/language_setting.h"
#include "modes/scene_kit/name_bar.h"
#include "modes/secret_message/seccret_message_player_logic.h"
#include "modes/secret_message/secret_message_parts.h"
#include "modes/secret_message/secret_message_shot.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/audio/generated_sounds.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "ui/player_hud.h"

namespace secret_message_content {

namespace {

using ko::AnimatorConditionMode;

// The position is in the parent's space, so a piece hung on a bone or on the guard moves with it.
ko::GameObject& Piece(const std::string& name, ko::Transform* parent, ko::Vector3 position, ko::MeshPtr mesh,
                      const ko::MaterialPtr& material) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetLocalPosition(position);
    ko::AddMeshRenderer(obj, std::move(mesh), material);
    return obj;
}

// Looks the clip up without making one, so it has to be registered before the guard is built.
ko::AudioClipPtr Sound(std::string_view path) {
    return ko::Resources::Load<ko::AudioClip>(std::string(path));
}

// The parameter names are the ones the stage manager sets on both talkers. Dead can be entered
// from any state and has no transition out, so a talker who falls stays down whatever Talk says
// afterwards.
std::shared_ptr<const ko::AnimatorController> TalkerController() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "Talker";
    c->AddParameter("Talk", ko::AnimatorParameterType::Bool);
    c->AddParameter("Dead", ko::AnimatorParameterType::Bool);
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Talk", ko::HumanMotion::Talk);
    ko::humanoid::AddState(*c, "Dead", ko::HumanMotion::Dead);
    c->AddTransition("Idle", "Talk").When(AnimatorConditionMode::If, "Talk").Duration(0.12f);
    c->AddTransition("Talk", "Idle").When(AnimatorConditionMode::IfNot, "Talk").Duration(0.12f);
    c->AddAnyStateTransition("Dead").When(AnimatorConditionMode::If, "Dead").Duration(0.05f);
    return c;
}

// Walk switches between idling and walking. Fire leads to the aim from any state, so the guard can
// be caught in mid-stride, and clearing it returns to Idle rather than to the walk.
std::shared_ptr<const ko::AnimatorController> GuardController() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "Guard";
    c->AddParameter("Walk", ko::AnimatorParameterType::Bool);
    c->AddParameter("Fire", ko::AnimatorParameterType::Bool);
    c->AddParameter("Turn", ko::AnimatorParameterType::Trigger);
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Walk", ko::HumanMotion::Walk);
    ko::humanoid::AddState(*c, "Aim", ko::HumanMotion::Aim);
    c->AddTransition("Idle", "Walk").When(AnimatorConditionMode::If, "Walk").Duration(0.1f);
    c->AddTransition("Walk", "Idle").When(AnimatorConditionMode::IfNot, "Walk").Duration(0.1f);
    c->AddAnyStateTransition("Aim").When(AnimatorConditionMode::If, "Fire").Duration(0.1f);
    c->AddTransition("Aim", "Idle").When(AnimatorConditionMode::IfNot, "Fire").Duration(0.2f);
    return c;
}

// The line of sight: a wedge from the guard's feet toward +z. Built at a hundredth of its
// size, since the guard reaches it out by scaling it from 0 to 100.
ko::GameObject& Sight(ko::Transform& guard) {
    constexpr float s = 0.01f;
    // Each size is its world value times 0.01: h is 0.025 here and 2.5 units once the guard has
    // scaled the sight to 100.
    const float len = kSightLength * s, half = kSightHalfWidth * s, nearHalf = 0.25f * s, h = 2.5f * s;
    ko::GameObject& eyes = ko::GameObject::Create(SeccretMessagePlayerLogic::kEyesName, &guard);
    // Off until the first look switches it on; after that the zero scale between looks is what
    // hides it.
    eyes.SetActive(false);
    // The object's own scale doesn't affect its position, so these are plain world-sized
    // distances: just above the floor and 0.3 ahead of the guard.
    eyes.transform().SetLocalPosition({0, 0.02f, 0.3f});
    eyes.transform().SetLocalScale(ko::Vector3::zero());
    auto& collider = eyes.AddComponent<ko::MeshCollider>();
    collider.convex = true;
    collider.isTrigger = true;
    // Eight corners of a wedge: a face 0.5 wide at the guard and one of twice kSightHalfWidth at
    // the far end, both 2.5 high at full scale.
    collider.SetConvexPoints({{-nearHalf, 0, 0},
                              {nearHalf, 0, 0},
                              {-nearHalf, h, 0},
                              {nearHalf, h, 0},
                              {-half, 0, len},
                              {half, 0, len},
                              {-half, h, len},
                              {half, h, len}});

    // What the player sees of it: a cone lying on the floor, brighter toward the guard.
    ko::MeshBuilder b;
    // The layers lie at 0.001, 0.002 and 0.003 at full scale, each above the one before, so they
    // don't fight over depth.
    b.AddTriangle({0, 0.001f * s, 0}, {-half, 0.001f * s, len}, {half, 0.001f * s, len});
    // Reaches 60 % of the length at half the width. The big triangle is 60 % as wide there, so
    // this one stays inside it, and where they overlap the 0.36 alpha blends twice, covering about
    // 1 - 0.64 * 0.64 = 0.59.
    b.AddTriangle({0, 0.002f * s, 0}, {-half * 0.5f, 0.002f * s, len * 0.6f},
                  {half * 0.5f, 0.002f * s, len * 0.6f});
    // Its edges, a darker red, so its reach reads on the honey floor.
    const float edge = 0.12f * s;
    // Each edge is a sliver that starts at the tip and widens inward to 0.12 at the far end.
    b.AddTriangle({0, 0.003f * s, 0}, {-half, 0.003f * s, len}, {-half + edge, 0.003f * s, len});
    b.AddTriangle({0, 0.003f * s, 0}, {half - edge, 0.003f * s, len}, {half, 0.003f * s, len});
    auto coneMat = ko::Material::Create("Material/Mode9SecretMessage/Sight", ko::Color::Hex(0xFF2E2E, 0.36f));
    coneMat->transparent = true;
    coneMat->unlit = true;
    // A child of the trigger volume, so the cone on the floor grows and shrinks together with what
    // can actually detect the player.
    ko::GameObject& cone = ko::GameObject::Create("Cone", &eyes.transform());
    ko::MeshRenderer& r = ko::AddMeshRenderer(cone, b.Build("Mesh/Mode9SecretMessage/Sight"), coneMat);
    r.castShadows = false;
    r.receiveShadows = false;
    return eyes;
}

}  // namespace

// The pieces carry renderers and no colliders: the guard is moved by tweens and the talkers stand
// still, so nothing needs a floor to rest on.
void BuildHall() {
    ko::GameObject& root = ko::GameObject::Create("Hall");
    ko::Transform* at = &root.transform();
    auto floor = SharedMaterial("Material/Mode9SecretMessage/Floor", kFloor);
    auto carpet = SharedMaterial("Material/Mode9SecretMessage/Carpet", kCarpet);
    auto wall = SharedMaterial("Material/Mode9SecretMessage/Wall", kWall);
    auto wood = SharedMaterial("Material/Mode9SecretMessage/Wood", ko::Color::Hex(0x8A5A34));
    auto lamp = SharedMaterial("Material/Mode9SecretMessage/Lamp", ko::Color::Hex(0xFFE7A3), true);

    // 0.1 thick and centred at -0.05, so the top surface lies at y = 0, where the figures stand.
    ko::GameObject& ground = Piece("Floor", at, {0, -0.05f, 4}, ko::primitives::Cube({30, 0.1f, 24}), floor);
    ground.GetComponent<ko::MeshRenderer>()->castShadows = false;
    // The guard's runner along its beat, with gold edges.
    Piece("Runner", at, {0, 0.004f, 0}, ko::primitives::Plane(2 * kPathHalf + 3, 1.6f, 1), carpet);
    // The runner covers z from -0.8 to 0.8; these strips, 0.1 wide at 0.85, continue it to 0.9 on
    // either side and lie slightly higher.
    for (float z : {-0.85f, 0.85f})
        Piece("RunnerEdge", at, {0, 0.006f, z}, ko::primitives::Plane(2 * kPathHalf + 3, 0.1f, 1),
              SharedMaterial("Material/Mode9SecretMessage/Gold", kGold));
    // Where the talkers stand, and the aisle behind them with benches on both sides.
    Piece("Mat", at, {0, 0.004f, kTalkersZ}, ko::primitives::Plane(3.2f, 1.6f, 1), carpet);
    // 8.4 long and centred 5 behind the talkers, it runs from 0.8 to 9.2 behind them and so begins
    // where the mat ends.
    Piece("Aisle", at, {0, 0.004f, kTalkersZ + 5}, ko::primitives::Plane(1.6f, 8.4f, 1), carpet);
    for (float side : {-1.0f, 1.0f})
        for (int row = 0; row < 3; ++row) {
            // Rows stand 1.6, 3.8 and 6.0 behind the talkers. A bench 3 wide centred at 2.6 starts
            // 1.1 from the middle, which leaves the aisle's 0.8 clear.
            float z = kTalkersZ + 1.6f + 2.2f * static_cast<float>(row);
            Piece("Bench", at, {side * 2.6f, 0.45f, z}, ko::primitives::Cube({3.0f, 0.12f, 0.7f}), wood);
            Piece("BenchBack", at, {side * 2.6f, 0.8f, z + 0.33f}, ko::primitives::Cube({3.0f, 0.6f, 0.08f}),
                  wood);
            // Legs reach from the floor to 0.4, just into the seat, whose underside is at 0.39, so
            // no gap shows.
            for (float leg : {-1.3f, 1.3f})
                Piece("Leg", at, {side * 2.6f + leg, 0.2f, z}, ko::primitives::Cube({0.1f, 0.4f, 0.6f}),
                      wood);
        }

    // The far wall with pillars and warm lamps between them.
    Piece("BackWall", at, {0, 3, -3.2f}, ko::primitives::Cube({30, 6, 0.4f}), wall);
    // The wall's front face is at z = -3.0; the board, 0.1 deep, starts exactly there and stands
    // out from it.
    Piece("Skirting", at, {0, 0.2f, -2.95f}, ko::primitives::Cube({30, 0.4f, 0.1f}), wood);
    for (int i = -3; i <= 3; ++i) {
        float x = static_cast<float>(i) * 3.2f;
        Piece("Pillar", at, {x, 3, -2.8f}, ko::primitives::Cube({0.6f, 6, 0.5f}), wood);
        // A lamp goes half a gap, 1.6, after each pillar except the last: seven pillars, six
        // lamps.
        if (i < 3) {
            ko::GameObject& sconce =
                Piece("Lamp", at, {x + 1.6f, 3.2f, -2.9f}, ko::primitives::Sphere(0.28f, 10, 6), lamp);
            sconce.GetComponent<ko::MeshRenderer>()->castShadows = false;
        }
    }
    for (float side : {-1.0f, 1.0f})
        Piece("SideWall", at, {side * 9.0f, 3, 4}, ko::primitives::Cube({0.4f, 6, 24}), wall);
}

// Hands the guard and its shot to the stage. This has to run before BuildTalkers, which gives the
// shot its target.
void BuildGuard(SeccretMessageStageManager& stage) {
    std::array<ko::Transform*, 2> points{};
    for (int i = 0; i < 2; ++i) {
        ko::GameObject& point = ko::GameObject::Create("PathPoint" + std::to_string(i + 1));
        float side = i == 0 ? -1.0f : 1.0f;
        point.transform().SetPosition({side * kPathHalf, 0, 0});
        // DoMove turns the guard to its goal's angles, so each point holds the heading for walking
        // toward it: the first, at -kPathHalf, has a yaw of -90 and faces -x.
        point.transform().SetEulerAngles({0, side * 90, 0});  // facing the way it walks
        points[static_cast<size_t>(i)] = &point.transform();
    }

    // No position is set, so the guard starts at the origin, midway between the points, and its
    // first leg is half as long as a full one.
    ko::GameObject& guard = ko::GameObject::Create("SeccretMessageNpc");
    guard.SetActive(false);  // wakes with its figure and sight in place
    ko::HumanoidRigOptions look{.color = kGuard, .height = 1.45f, .girth = 1.25f, .eyes = false};
    // The figure is a child: its animator poses its own root, the guard object walks.
    ko::GameObject& body = ko::GameObject::Create("Figure", &guard.transform());
    ko::HumanoidRig rig = ko::HumanoidRig::Build(body, look, GuardController());
    // A peaked cap and a lamp visor: the face shows where the guard looks.
    ko::Transform& head = rig.bone(ko::Bone::Head);
    Piece("Cap", &head, {0, 0.5f, 0.02f}, ko::primitives::Cylinder(0.33f, 0.14f, 14),
          SharedMaterial("Material/Mode9SecretMessage/GuardCap", ko::Color::Hex(0x1B2140)));
    Piece("Peak", &head, {0, 0.44f, 0.3f}, ko::primitives::Cube({0.5f, 0.05f, 0.22f}),
          SharedMaterial("Material/Mode9SecretMessage/GuardCap", ko::Color::Hex(0x1B2140)));
    Piece("Visor", &head, {0, 0.24f, 0.29f}, ko::primitives::Cube({0.46f, 0.12f, 0.06f}),
          SharedMaterial("Material/Mode9SecretMessage/Visor", ko::Color::Hex(0xFF5A3D), true));
    // Hung on the right arm, so the gun and the point the shot starts from rise with the aim.
    ko::GameObject& hand = ko::GameObject::Create("Muzzle", &rig.bone(ko::Bone::ArmR));
    hand.transform().SetLocalPosition({0, -0.55f, 0.1f});
    Piece("Gun", &hand.transform(), {}, ko::primitives::Cube({0.12f, 0.14f, 0.4f}),
          SharedMaterial("Material/Mode9SecretMessage/Gun", ko::Color::Hex(0x22252B)));

    // Attached to the guard object and not to the figure, so the walk animation doesn't sway the
    // sight.
    ko::GameObject& eyes = Sight(guard.transform());
    // The alarm mark over its head.
    ko::GameObject& mark = ko::GameObject::Create("Alarm", &guard.transform());
    mark.transform().SetLocalPosition({0.85f, 2.55f, 0});  // beside the head, clear of the clock
    auto red = SharedMaterial("Material/Mode9SecretMessage/Alarm", ko::Color::Hex(0xFF2D3A), true);
    Piece("Bar", &mark.transform(), {0, 0.25f, 0}, ko::primitives::Cube({0.16f, 0.5f, 0.16f}), red);
    Piece("Dot", &mark.transform(), {0, -0.15f, 0}, ko::primitives::Cube({0.16f, 0.16f, 0.16f}), red);
    mark.SetActive(false);

    auto& npc = guard.AddComponent<SeccretMessageNpc>();
    // The guard's index starts at 0, so it heads for the first point, at -x, when the game starts.
    npc.Path = {points[0], points[1]};
    npc.animator = rig.animator;
    npc.eyesNode = &eyes;

    auto& shot = guard.AddComponent<SecretMessageShot>();
    shot.muzzle = &hand.transform();
    shot.alarmMark = &mark;
    // The sight is inactive at this moment, so the search has to include inactive objects to find
    // the cone's renderer.
    shot.cone = eyes.GetComponentInChildren<ko::MeshRenderer>(true);
    // A second material, more opaque than the normal cone (0.5 against 0.36), handed to the shot
    // beside the renderer it belongs to.
    auto alert =
        ko::Material::Create("Material/Mode9SecretMessage/SightAlert", ko::Color::Hex(0xFF2020, 0.5f));
    alert->transparent = true;
    alert->unlit = true;
    shot.alertConeMaterial = alert;
    auto& tracer = guard.AddComponent<ko::LineRenderer>();
    tracer.width = 0.06f;
    tracer.color = ko::Color(1.0f, 0.93f, 0.55f, 0.95f);
    tracer.SetEnabled(false);
    shot.tracer = &tracer;
    // Made without a parent, so the puff doesn't move or turn with the guard.
    ko::GameObject& puffObj = ko::GameObject::Create("ShotPuff");
    auto& puff = puffObj.AddComponent<ko::ParticleBurst>();
    puff.settings = ko::ParticleSettings::DustPuff();
    shot.puff = &puff;
    auto& audio = guard.AddComponent<ko::AudioSource>();
    audio.volume = 0.8f;
    shot.audioSource = &audio;
    shot.alarmClip = Sound(ko::sounds::kWhistle);
    shot.shotClip = Sound(ko::sounds::kShot);
    guard.SetActive(true);

    stage.seccretMessageNpc = &npc;
    stage.shot = &shot;
}

// Sets the stage's two animators. BuildBubble reads the player's to know whom to follow, so it has
// to come after this.
void BuildTalkers(SeccretMessageStageManager& stage) {
    // One controller serves both figures; each has its own animator, so the player can talk while
    // the neighbour idles.
    auto controller = TalkerController();
    auto figure = [&](const std::string& name, float x, float yaw, ko::Color color) -> ko::HumanoidRig {
        ko::GameObject& obj = ko::GameObject::Create(name);
        obj.transform().SetPosition({x, 0, kTalkersZ});
        obj.transform().SetEulerAngles({0, yaw, 0});
        return ko::HumanoidRig::Build(obj, {.color = color}, controller);
    };
    // Side by side facing the guard, each turned a little toward the other.
    ko::HumanoidRig me = figure("Character_0_You", -kTalkersGap, 180 - 25, ko::Color::Hex(0x35C759));
    ko::HumanoidRig other = figure("Neighbour", kTalkersGap, 180 + 25, ko::Color::Hex(0xFF8A3D));

    // The local player's halo, and the trigger the guard's sight meets.
    ko::GameObject& halo =
        Piece("Halo", &me.object->transform(), {0, 0.01f, 0}, ko::primitives::Cylinder(0.55f, 0.01f, 20),
              SharedMaterial("Material/Mode9SecretMessage/Halo", ko::Color::Hex(0x35C759, 0.5f), true));
    // The material was asked for as unlit only; without this flag its 0.5 alpha would not blend.
    halo.GetComponent<ko::MeshRenderer>()->material->transparent = true;
    halo.GetComponent<ko::MeshRenderer>()->castShadows = false;
    auto& body = me.object->AddComponent<ko::CapsuleCollider>(0.35f, 1.6f);
    // The capsule is 1.6 high, so a centre at 0.8 makes it span from the feet to 1.6, well within
    // the height of the sight.
    body.center = {0, 0.8f, 0};
    body.isTrigger = true;
    // On the same object as the trigger collider, so the contacts with the sight are delivered to
    // it.
    me.object->AddComponent<SeccretMessagePlayerLogic>();
    // The shot aims at a point 1.0 above the player's feet; without this it would have to aim at
    // the object's origin on the floor.
    if (stage.shot) {
        ko::GameObject& chest = ko::GameObject::Create("Chest", &me.object->transform());
        chest.transform().SetLocalPosition({0, 1.0f, 0});
        stage.shot->target = &chest.transform();
    }
    scene_kit::AttachNameBar(me.object->transform(), {0, 2.0f, 0},
                             LanguageSetting::GetString("PlayerName_You"), true);
    stage.playerAnimator = me.animator;
    stage.otherPlayerAnimator = other.animator;
}

}  // namespace secret_message_content
