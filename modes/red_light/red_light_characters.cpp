// The runners: the local player's character, walking by the movement kit on the joystick,
// and the simulated runners, walking by their navigation agents. Both are the primitive
// bean figure in a random bright colour; the local one wears a golden halo and a ring at
// its feet so it is found at a glance in a crowd of thirty.
#include "modes/ai/ai_controller_input.h"
#include "modes/red_light/ai_logic_puppet.h"
#include "modes/red_light/character_control_input.h"
#include "modes/red_light/red_light_parts.h"
#include "modes/red_light/runner_animator_sync.h"
#include "modes/red_light/runner_fade.h"
#include "modes/scene_kit/flat_ring.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/anim/rig_meshes.h"
#include "platform/move/walker_controller.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"

namespace red_light_content {

namespace {

const ko::Color kHaloColor = ko::Color::Hex(0xFFD23F);

// The local player's marks: a halo over the head (it rides on the head bone, so it bobs and
// falls with the figure) and a ring on the floor around the feet.
void AddPlayerMarks(const ko::HumanoidRig& rig) {
    ko::MaterialPtr gold = SharedMaterial("Material/Mode2CrossRoad/Halo", kHaloColor, true);
    ko::GameObject& halo = ko::GameObject::Create("Halo", &rig.bone(ko::Bone::Head));
    halo.transform().SetLocalPosition({0, 0.62f, 0});
    halo.transform().SetLocalEulerAngles({-8, 0, 0});
    ko::AddMeshRenderer(halo, scene_kit::FlatRing(0.17f, 0.25f, 20, "Mesh/Ring", true), gold).castShadows =
        false;

    ko::GameObject& ring = ko::GameObject::Create("GroundRing", &rig.object->transform());
    ring.transform().SetLocalPosition({0, 0.03f, 0});
    ko::AddMeshRenderer(ring, scene_kit::FlatRing(0.5f, 0.62f, 20, "Mesh/Ring", false), gold).castShadows =
        false;
}

}  // namespace

ControllerPtr MakeRunnerController() {
    using ko::AnimatorConditionMode;
    using ko::AnimatorParameterType;
    using ko::HumanMotion;
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "Runner";
    c->AddParameter("HorizontalSpeed", AnimatorParameterType::Float);
    c->AddParameter("IsGrounded", AnimatorParameterType::Bool, 1);
    c->AddParameter("RandomAction", AnimatorParameterType::Float);
    c->AddParameter("IsDead", AnimatorParameterType::Bool);
    ko::humanoid::AddState(*c, "Idle", HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Run", HumanMotion::Run).blendParameter = "RandomAction";
    ko::humanoid::AddState(*c, "Celebrate", HumanMotion::Celebrate);
    ko::humanoid::AddState(*c, "Dead", HumanMotion::Dead);
    ko::humanoid::AddState(*c, "Idle2", HumanMotion::Talk);
    ko::humanoid::AddState(*c, "Cheer", HumanMotion::Celebrate);
    ko::humanoid::AddState(*c, "Throw", HumanMotion::Throw);

    constexpr float kMoving = 0.1f;
    c->AddTransition("Idle", "Run")
        .When(AnimatorConditionMode::Greater, "HorizontalSpeed", kMoving)
        .Duration(0.12f);
    c->AddTransition("Run", "Idle")
        .When(AnimatorConditionMode::Less, "HorizontalSpeed", kMoving)
        .Duration(0.18f);
    // A celebration or a flourish plays out once before the figure runs or stands again.
    c->AddTransition("Celebrate", "Run")
        .When(AnimatorConditionMode::Greater, "HorizontalSpeed", kMoving)
        .ExitTime(1);
    for (const char* flourish : {"Idle2", "Cheer", "Throw"}) {
        c->AddTransition(flourish, "Run").When(AnimatorConditionMode::Greater, "HorizontalSpeed", kMoving);
        c->AddTransition(flourish, "Idle").ExitTime(1).Duration(0.2f);
    }
    c->AddAnyStateTransition("Dead").When(AnimatorConditionMode::If, "IsDead").Duration(0.08f);
    return c;
}

ko::GameObject& LocalCharacter(ko::Transform* parent, const ControllerPtr& controller) {
    ko::GameObject& c = ko::GameObject::Create("Character", parent);
    c.tag = "Player";
    auto& capsule = c.AddComponent<ko::CapsuleCollider>(kAgentRadius, kFigureHeight);
    capsule.center = {0, kFigureHeight / 2, 0};
    c.AddComponent<CharacterControlInput>();
    auto& walker = c.AddComponent<ko::WalkerController>();
    walker.movementSpeed = kLocalSpeed;
    walker.turnSpeed = 540;
    // Stick up runs down the field, whichever way the camera looks along it.
    if (ko::Camera* camera = ko::Camera::main()) {
        walker.moveSpace = ko::MoveSpace::ViewYaw;
        walker.view = &camera->gameObject();
    }
    ko::HumanoidRig rig =
        ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::RandomBrightColor()}, controller);
    AddPlayerMarks(rig);
    c.AddComponent<RunnerAnimatorSync>();
    return c;
}

ko::GameObject& PuppetCharacter(ko::Transform* parent, const ControllerPtr& controller) {
    ko::GameObject& root = ko::GameObject::Create("PuppetCharacterAI", parent);
    auto& agent = root.AddComponent<ko::NavMeshAgent>();
    agent.speed = ko::Random::Range(kAgentMinSpeed, kAgentMaxSpeed);
    agent.angularSpeed = 540;
    agent.acceleration = 30;  // brakes from full speed in about a tenth of a second
    agent.radius = kAgentRadius;
    agent.height = kFigureHeight;
    agent.obstacleAvoidanceType = ko::ObstacleAvoidanceType::Low;
    // The logic sits on a child with the figure, as the stage controller expects.
    ko::GameObject& body = ko::GameObject::Create("Puppet", &root.transform());
    ko::HumanoidRig rig =
        ko::HumanoidRig::Build(body, {.color = ko::HumanoidRig::RandomBrightColor()}, controller);
    auto& fade = root.AddComponent<RunnerFade>();
    fade.material = rig.material;
    fade.eyes = rig.eyes;
    body.AddComponent<AIControllerInput>();
    body.AddComponent<AILogicPuppet>();
    return root;
}

}  // namespace red_light_content
