/*
 * Builds the sandbox scene from code, one builder function for each part of it.
 * RegisterSandboxScene only hands BuildSandbox to the scene manager; BuildSandbox then calls the
 * builders in turn. They pass nothing to each other directly, but BuildRunners samples the
 * navigation mesh that BuildField makes, so the field has to come first. The floor size, pad size
 * and post position at the top are shared, which keeps kerbs, mesh, spawn area and tracer in step.
 */
#include "content/sandbox/sandbox_scene.h"

#include <memory>
#include <string>

#include "content/sandbox/crate_dropper.h"
#include "content/sandbox/sandbox_hud.h"
#include "content/sandbox/sandbox_wanderer.h"
#include "content/sandbox/tracer_flash.h"
#include "content/scene_look.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/generated_sounds.h"
#include "platform/nav/nav_mesh.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace sandbox {

using namespace ko;

namespace {

// The field: 14 across, 22 deep, so the portrait camera behind and above it sees all of it
// below the greeting.
constexpr Vector3 kFloorSize{14, 1, 22};
constexpr Vector3 kPadSize{3, 0.3f, 3};  // where the crates land; the runners go round it
constexpr Vector3 kPost{-6.0f, 0, 9.6f};
constexpr float kPostHeight = 4.0f;

// The cube is scaled to size about its centre, so a box's top lies at center.y + size.y / 2. Kerbs
// and pad get the "Floor" tag too, so a test of the tag can't tell them from the floor.
GameObject& Block(const std::string& name, Vector3 center, Vector3 size, const MaterialPtr& material) {
    GameObject& obj = GameObject::Create(name);
    obj.tag = "Floor";
    obj.transform().SetPosition(center);
    obj.transform().SetLocalScale(size);
    AddMeshRenderer(obj, primitives::Cube(), material);
    obj.AddComponent<BoxCollider>();
    return obj;
}

// One controller serves all runners, and each rig's animator holds its own parameter values.
// SandboxWanderer writes Speed and StrideRate as it runs; RunStyle is set once, at spawn.
std::shared_ptr<const AnimatorController> RunnerController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "SandboxRunner";
    c->AddParameter("Speed", AnimatorParameterType::Float);
    c->AddParameter("RunStyle", AnimatorParameterType::Float);
    c->AddParameter("StrideRate", AnimatorParameterType::Float, 1.0f);
    humanoid::AddState(*c, "Idle", HumanMotion::Idle);
    AnimatorState& run = humanoid::AddState(*c, "Run", HumanMotion::Run);
    run.blendParameter = "RunStyle";
    run.speedParameter = "StrideRate";
    // The gap between the two thresholds stops flicker: at speed 0.3 an idle runner stays idle and
    // a running one keeps running.
    c->AddTransition("Idle", "Run").When(AnimatorConditionMode::Greater, "Speed", 0.4f).Duration(0.15f);
    c->AddTransition("Run", "Idle").When(AnimatorConditionMode::Less, "Speed", 0.2f).Duration(0.25f);
    return c;
}

AudioClipPtr ShatterSound() {
    const std::string path(sounds::kShatter);
    // Generates the clip only when none is registered under this path, then registers it for later
    // loads.
    if (auto clip = Resources::Load<AudioClip>(path)) return clip;
    auto clip = sounds::Generate(sounds::kShatter);
    Resources::Register<AudioClip>(path, clip);
    return clip;
}

void BuildLook() {
    ApplySceneLook(
        {.skyTop = Color::Hex(0x5AA2F0), .skyHorizon = Color::Hex(0xDCEBFF), .fogStart = 45, .fogEnd = 150});

    GameObject& cameraObj = GameObject::Create("Main Camera");
    cameraObj.tag = "MainCamera";
    cameraObj.transform().SetPosition({0, 32, -18});
    cameraObj.transform().LookAt({0, 0, 2});
    cameraObj.AddComponent<Camera>().fieldOfView = 50;

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({52, 35, 0});
    sun.AddComponent<Light>();
}

void BuildField() {
    // One unit thick and centred half a unit down, so the top is at y = 0, the level everything
    // else is placed from.
    GameObject& floor =
        Block("Floor", {0, -0.5f, 0}, kFloorSize, Material::Create("Floor", Color::Hex(0x7ED0A0)));
    GameObject& pad =
        Block("Pad", {0, kPadSize.y * 0.5f, 0}, kPadSize, Material::Create("Pad", Color::Hex(0xF2EEE4)));
    // Low kerbs round the field, so flying debris stays in sight.
    auto kerb = Material::Create("Kerb", Color::Hex(0x4E9C78));
    float hx = kFloorSize.x * 0.5f, hz = kFloorSize.z * 0.5f;
    // Centred 0.2 outside the edge and 0.4 wide, so the inner face meets the floor's rim at x = 7.
    // The side kerbs are 22.8 long, 0.8 more than the floor, to fill the corners beyond the end
    // kerbs.
    Block("KerbLeft", {-hx - 0.2f, 0.2f, 0}, {0.4f, 0.4f, kFloorSize.z + 0.8f}, kerb);
    Block("KerbRight", {hx + 0.2f, 0.2f, 0}, {0.4f, 0.4f, kFloorSize.z + 0.8f}, kerb);
    Block("KerbFar", {0, 0.2f, hz + 0.2f}, {kFloorSize.x, 0.4f, 0.4f}, kerb);
    Block("KerbNear", {0, 0.2f, -hz - 0.2f}, {kFloorSize.x, 0.4f, 0.4f}, kerb);
    // A low climb keeps the runners off the pad, which is no higher than a kerb.
    NavMeshBuildSettings nav;
    nav.maxClimb = 0.2f;
    // The 0.35 and 1.7 match the radius and height the agents get in BuildRunners; change them
    // together, or the mesh no longer fits the runners.
    NavMesh::Build({NavBox::FromTransform(floor.transform())}, {NavBox::FromTransform(pad.transform())},
                   0.35f, 1.7f, nav);
}

void BuildRunners() {
    auto controller = RunnerController();
    Bounds area{{0, 0, 0}, {kFloorSize.x * 0.5f - 0.8f, 0, kFloorSize.z * 0.5f - 0.8f}};
    for (int i = 0; i < kRunnerCount; ++i) {
        GameObject& runner = GameObject::Create(Format("Runner_{0}", i));
        Vector3 spot;
        // A point with no mesh within 1 unit is drawn again, at most 16 times in all; the first
        // hit ends the loop.
        for (int attempt = 0; attempt < 16; ++attempt) {
            Vector3 wanted(Random::Range(area.min().x, area.max().x), 0,
                           Random::Range(area.min().z, area.max().z));
            if (NavMesh::SamplePosition(wanted, 1.0f, spot)) break;
        }
        runner.transform().SetPosition(spot);
        runner.transform().SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
        // The rig brings the animator that SandboxWanderer::Start looks up from the runner.
        HumanoidRig rig = HumanoidRig::Build(runner, {.color = HumanoidRig::RandomBrightColor()}, controller);
        rig.animator->SetFloat("RunStyle", Random::Range(0.0f, 1.0f));

        auto& agent = runner.AddComponent<NavMeshAgent>();
        // The wanderer divides speed by 3.2, so these give stride rates of 0.75 to about 1.19 at
        // full speed, within its clamp.
        agent.speed = Random::Range(2.4f, 3.8f);
        agent.angularSpeed = 540;
        agent.acceleration = 10;
        agent.radius = 0.35f;
        agent.height = 1.7f;
        agent.obstacleAvoidanceType = ObstacleAvoidanceType::Low;
        runner.AddComponent<SandboxWanderer>().area = area;
    }
}

void BuildCrateDropper() {
    GameObject& obj = GameObject::Create("CrateDropper");
    obj.AddComponent<AudioSource>();
    auto& dropper = obj.AddComponent<CrateDropper>();
    dropper.dropPoint = {0, 9, 0};
    dropper.crateMaterial = Material::Create("Crate", Color::Hex(0xE8934A));
    dropper.shatterSound = ShatterSound();
}

void BuildTracer() {
    GameObject& post = GameObject::Create("WatchPost");
    post.transform().SetPosition(kPost + Vector3(0, kPostHeight * 0.5f, 0));
    AddMeshRenderer(post, primitives::Cylinder(0.25f, kPostHeight, 10),
                    Material::Create("Post", Color::Hex(0x3C4A66)));
    GameObject& lamp = GameObject::Create("Lamp", &post.transform());
    // Measured from the post's centre at y = 2, so the lamp sits at 2 + 2.25 = 4.25. The muzzle
    // below works out to the same point; move both together or the flashes leave the lamp.
    lamp.transform().SetLocalPosition({0, kPostHeight * 0.5f + 0.25f, 0});
    auto lampMaterial = Material::Create("Lamp", Color::Hex(0xFFD75A));
    lampMaterial->unlit = true;
    AddMeshRenderer(lamp, primitives::Sphere(0.3f), lampMaterial);

    GameObject& tracer = GameObject::Create("Tracer");
    auto& line = tracer.AddComponent<LineRenderer>();
    line.width = 0.12f;
    line.color = Color(1.0f, 0.86f, 0.35f, 0.95f);
    tracer.AddComponent<TracerFlash>().muzzle = kPost + Vector3(0, kPostHeight + 0.25f, 0);
}

void BuildSandbox() {
    BuildLook();
    BuildField();
    BuildRunners();
    BuildCrateDropper();
    BuildTracer();
    BuildSandboxHud();
}

}  // namespace

}  // namespace sandbox

void RegisterSandboxScene() {
    ko::SceneManager::Register(std::string(sandbox::kSandboxScene), sandbox::BuildSandbox);
}
