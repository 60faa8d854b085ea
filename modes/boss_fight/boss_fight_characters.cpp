// The figures and the pick-ups. The runner is the bean figure in a bright colour with a golden
// halo; the boss is the same figure three times as tall and broad, in dark plum with red
// gloves and horns. A health pick-up is a green plus in a ring, a harmful one a red spiked
// ball: apart at a glance by shape as well as colour.
#include <memory>

#include "modes/boss_fight/boss_fight_buff_spawn_point.h"
#include "modes/boss_fight/boss_fight_parts.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace boss_fight_content {

namespace {

// The podium stands proud of the arena floor, so the two tops never fight for the same pixels.
constexpr float kPodiumTop = 0.18f;

// Returns whatever controller is already held under `path` and builds one only when there is none.
// On a hit `boss` is ignored, so the runner and the boss need different paths, or one would get
// the other's set of states. A new controller is registered under the path, so the next figure
// that asks for it shares the same object.
std::shared_ptr<const ko::AnimatorController> Controller(const char* path, bool boss) {
    if (auto shared = ko::Resources::Load<ko::AnimatorController>(path)) return shared;
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = boss ? "Boss" : "BossFightRunner";
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Beat", ko::HumanMotion::Beat);
    ko::humanoid::AddState(*c, "Attacked", ko::HumanMotion::Attacked);
    ko::humanoid::AddState(*c, "Falldown", ko::HumanMotion::Dead);
    // The boss's controller has no "Run" or "Victory" state; code that plays those names must only
    // address the runner.
    if (!boss) {
        ko::humanoid::AddState(*c, "Run", ko::HumanMotion::Run);
        ko::humanoid::AddState(*c, "Victory", ko::HumanMotion::Celebrate);
    }
    // A strike or a recoil plays once, then the figure squares up again.
    for (const char* once : {"Beat", "Attacked"}) c->AddTransition(once, "Idle").ExitTime(1).Duration(0.1f);
    ko::Resources::Register<ko::AnimatorController>(path, c);
    return c;
}

// Builds one runner under `parent`. The collider and body sit on the root beside the logic, while
// the visible figure hangs from the rig's bones, so animation moves the limbs without moving the
// contact shape.
ko::GameObject& Runner(ko::Transform* parent) {
    ko::GameObject& c = ko::GameObject::Create("BossFightPlayer", parent);
    auto& body = c.AddComponent<ko::Rigidbody>();
    body.isKinematic = true;  // moved by the stage; it only needs its contacts
    body.useGravity = false;
    auto& capsule = c.AddComponent<ko::CapsuleCollider>(0.32f, 1.65f);
    // Half of the 1.65 height is 0.825, so a centre at 0.82 puts the capsule's lower end at about
    // the root's own y, where the feet stand. Change the two numbers together.
    capsule.center = {0, 0.82f, 0};
    ko::HumanoidRig rig = ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::BrightColor(0.55f)},
                                                 Controller("Anim/Mode10BossFight/Runner", false));
    auto gold = SharedMaterial("Material/Mode10BossFight/Halo", ko::Color::Hex(0xFFD23F), true);
    // Hung on the head bone rather than the root, so the halo follows the head through every
    // motion, the fall included.
    ko::GameObject& halo = ko::GameObject::Create("Halo", &rig.bone(ko::Bone::Head));
    halo.transform().SetLocalPosition({0, 0.62f, 0});
    ko::AddMeshRenderer(halo, ko::primitives::Cylinder(0.24f, 0.05f, 16), gold).castShadows = false;
    c.AddComponent<BossFightPlayerLogic>();
    return c;
}

// The root carries both the tag and the trigger, because the runner's `OnTriggerEnter` compares
// the tag of the very object that owns the collider. The meshes are below it, so switching off the
// root takes the whole pick-up out of sight and out of play at once.
ko::GameObject& AddPickUp(ko::Transform* parent) {
    ko::GameObject& root = ko::GameObject::Create("Hp_Res_Add", parent);
    root.tag = BossFightPlayerLogic::kAddTag;
    root.AddComponent<ko::SphereCollider>(0.38f).isTrigger = true;
    ko::GameObject& spin = ko::GameObject::Create("Plus", &root.transform());
    spin.AddComponent<Spin>();
    auto green = SharedMaterial("Material/Mode10BossFight/Good", ko::Color::Hex(0x3DDC6E));
    auto glow = SharedMaterial("Material/Mode10BossFight/GoodGlow", ko::Color::Hex(0xC8FFD8), true);
    ko::GameObject& bar1 = ko::GameObject::Create("Bar", &spin.transform());
    ko::AddMeshRenderer(bar1, ko::primitives::Cube({0.56f, 0.18f, 0.18f}), green);
    ko::GameObject& bar2 = ko::GameObject::Create("Bar", &spin.transform());
    ko::AddMeshRenderer(bar2, ko::primitives::Cube({0.18f, 0.56f, 0.18f}), green);
    ko::GameObject& ring = ko::GameObject::Create("Ring", &spin.transform());
    // The cylinder's axis runs along y; a quarter turn about x lays it along z, so the ring starts
    // out facing the runner who comes up the track.
    ring.transform().SetLocalEulerAngles({90, 0, 0});
    ko::AddMeshRenderer(ring, ko::primitives::Cylinder(0.4f, 0.04f, 18), glow).castShadows = false;
    return root;
}

// Laid out like the health pick-up, with the same trigger radius of 0.38, so both kinds are
// equally easy to touch. It turns the other way and slower: a full turn takes 4 seconds at 90
// degrees a second, against 3 at the default 120.
ko::GameObject& ReducePickUp(ko::Transform* parent) {
    ko::GameObject& root = ko::GameObject::Create("Hp_Res_Reduce", parent);
    root.tag = BossFightPlayerLogic::kMinusTag;
    root.AddComponent<ko::SphereCollider>(0.38f).isTrigger = true;
    ko::GameObject& spin = ko::GameObject::Create("Spikes", &root.transform());
    spin.AddComponent<Spin>().degreesPerSecond = -90;
    auto red = SharedMaterial("Material/Mode10BossFight/Bad", ko::Color::Hex(0xD9283A));
    auto dark = SharedMaterial("Material/Mode10BossFight/BadSpike", ko::Color::Hex(0x3A1026));
    ko::GameObject& ball = ko::GameObject::Create("Ball", &spin.transform());
    ko::AddMeshRenderer(ball, ko::primitives::Sphere(0.24f, 10, 7), red);
    // Each turn points a holder's own up axis along one of the six directions: 90 about x gives
    // +z, 90 about z gives -x, 180 about x gives straight down.
    const ko::Vector3 spikes[] = {{90, 0, 0}, {-90, 0, 0}, {0, 0, 90}, {0, 0, -90}, {0, 0, 0}, {180, 0, 0}};
    for (ko::Vector3 e : spikes) {
        ko::GameObject& spike = ko::GameObject::Create("Spike", &spin.transform());
        spike.transform().SetLocalEulerAngles(e);
        ko::GameObject& cone = ko::GameObject::Create("Cone", &spike.transform());
        // The offset is along the holder's turned up axis, so one value serves all six spikes. At
        // 0.2 it is less than the ball's radius of 0.24, which sinks the foot of each cone into
        // the ball and leaves no gap.
        cone.transform().SetLocalPosition({0, 0.2f, 0});
        ko::AddMeshRenderer(cone, ko::primitives::Cone(0.09f, 0.22f, 6), dark);
    }
    return root;
}

}  // namespace

// Places the boss on its podium, turned to -z to face the runner, who arrives along +z. The stage
// receives a pointer to the boss's logic, so this has to run before the stage is switched on.
void BuildBoss(BossFightStageManager& stage) {
    ko::GameObject& boss = ko::GameObject::Create("Boss");
    boss.transform().SetPosition(kBossPos + ko::Vector3(0, kPodiumTop, 0));
    boss.transform().SetRotation(ko::Quaternion::LookRotation(ko::Vector3::back()));
    ko::HumanoidRig rig = ko::HumanoidRig::Build(boss,
                                                 {.color = ko::Color::Hex(0x6E3488),
                                                  .eyeColor = ko::Color::Hex(0xFFE14D),
                                                  .height = kBossScale,
                                                  .girth = 1.35f},
                                                 Controller("Anim/Mode10BossFight/Boss", true));
    auto glove = SharedMaterial("Material/Mode10BossFight/Glove", ko::Color::Hex(0xF2394B));
    auto horn = SharedMaterial("Material/Mode10BossFight/Horn", ko::Color::Hex(0xFFF1D6));
    for (ko::Bone arm : {ko::Bone::ArmL, ko::Bone::ArmR}) {
        ko::GameObject& g = ko::GameObject::Create("Glove", &rig.bone(arm));
        g.transform().SetLocalPosition({0, -0.5f, 0});
        ko::AddMeshRenderer(g, ko::primitives::Sphere(0.17f, 10, 7), glove);
    }
    for (float side : {-1.0f, 1.0f}) {
        ko::GameObject& h = ko::GameObject::Create("Horn", &rig.bone(ko::Bone::Head));
        h.transform().SetLocalPosition({side * 0.2f, 0.5f, 0});
        // The sign makes both horns lean outward: the one at x = 0.2 is turned by -25 degrees,
        // which tips its point toward +x, and the other mirrors it.
        h.transform().SetLocalEulerAngles({0, 0, -side * 25});
        ko::AddMeshRenderer(h, ko::primitives::Cone(0.08f, 0.3f, 8), horn);
    }
    // A podium under its feet.
    auto podium = SharedMaterial("Material/Mode10BossFight/Podium", ko::Color::Hex(0x3A2A4A));
    ko::GameObject& base = ko::GameObject::Create("Podium");
    // The cylinder is 0.4 high about its centre, so a centre at 0.18 - 0.2 = -0.02 brings its top
    // to 0.18, exactly where the boss's feet are. It is an object of its own, not a child of the
    // boss, so a hit flash on the boss leaves it alone.
    base.transform().SetPosition(kBossPos + ko::Vector3(0, kPodiumTop - 0.2f, 0));
    ko::AddMeshRenderer(base, ko::primitives::Cylinder(1.6f, 0.4f, 20), podium).castShadows = false;
    stage.bossFightFakePlayerLogic = &boss.AddComponent<BossFightFakePlayerLogic>();
    if (rig.animator) rig.animator->Play("Idle");
}

// The paths come from the classes that ask for the templates, so both sides share one string. This
// has to run before a stage or a spawn point asks for one.
void RegisterTemplates() {
    ko::Resources::RegisterTemplate(BossFightStageManager::kPlayerTemplate, Runner);
    ko::Resources::RegisterTemplate(BossFightBuffSpawnPoint::kAddTemplate, AddPickUp);
    ko::Resources::RegisterTemplate(BossFightBuffSpawnPoint::kReduceTemplate, ReducePickUp);
}

}  // namespace boss_fight_content
