// Behind the home's cards: a few contestants idling on a round stage in a toy playground,
// under a bright sky. About 4 000 triangles.
#include <array>
#include <memory>

#include "content/scene_look.h"
#include "content/shell/home_parts.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace shell_content::home {

namespace {

// One figure of the cast, read by Contestants. Yaws below 180 on the left and above it on the
// right turn the outer figures inward.
struct Contestant {
    ko::Vector3 position;
    float yaw;  // degrees; 180 faces the camera
    float hue;
    // Must be the name of a state that Contestants adds to the controller, since it is passed to
    // Play.
    const char* state;
};

// In an arc, so every one of them shows above the cards.
constexpr std::array<Contestant, 5> kContestants = {{
    {{-2.5f, 0.3f, 1.3f}, 160, 0.00f, "Talk"},
    {{-1.25f, 0.3f, 0.5f}, 172, 0.58f, "Idle"},
    {{0.0f, 0.3f, 0.0f}, 180, 0.13f, "Celebrate"},
    {{1.25f, 0.3f, 0.5f}, 188, 0.78f, "Idle"},
    {{2.5f, 0.3f, 1.3f}, 200, 0.36f, "Talk"},
}};

// The position is the mesh's centre, so a solid standing on the floor needs half its height as y.
// The name also names the material.
ko::GameObject& Solid(const char* name, ko::MeshPtr mesh, ko::Color color, ko::Vector3 position) {
    ko::GameObject& obj = ko::GameObject::Create(name);
    obj.transform().SetPosition(position);
    ko::AddMeshRenderer(obj, std::move(mesh), ko::Material::Create(name, color));
    return obj;
}

// No fog colour is set, so the fog takes the horizon's and the far floor fades toward the sky. No
// sun is set either; CameraAndLight makes it.
void Sky() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x4DA8FF),
                    .skyHorizon = ko::Color::Hex(0xCDEBFF),
                    .skyGround = ko::Color::Hex(0xA9D8C8),
                    .fogStart = 25,
                    .fogEnd = 90,
                    .ambientSky = ko::Color::Hex(0x9AA8C4),
                    .ambientGround = ko::Color::Hex(0x6E6A66)});
}

void CameraAndLight() {
    ko::GameObject& camera = ko::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0, 3.0f, -11.5f});
    // Aiming below the floor lifts the cast into the upper part of the picture, clear of the
    // cards.
    camera.transform().LookAt({0, -1.8f, 0});
    camera.AddComponent<ko::Camera>().fieldOfView = 50;

    ko::GameObject& sun = ko::GameObject::Create("Sun");
    // Points down, to the right and away from the camera, so it lights the fronts of figures that
    // face the viewer.
    sun.transform().SetForward(ko::Vector3(0.4f, -1.0f, 0.55f).normalized());
    sun.AddComponent<ko::Light>();
}

void Playground() {
    Solid("Floor", ko::primitives::Plane(90, 90), ko::Color::Hex(0x5FC48F), {0, 0, 0});
    // 0.3 thick and centred at 0.15, so its top is at 0.3, the y in the contestants' table.
    Solid("Stage", ko::primitives::Cylinder(4.2f, 0.3f, 24), ko::Color::Hex(0xFF9F5A), {0, 0.15f, 0.6f});
    // Spans y 0.29 to 0.33: it rises just above the stage, so the two top faces don't share a
    // plane and flicker.
    Solid("StageTop", ko::primitives::Cylinder(3.7f, 0.04f, 24), ko::Color::Hex(0xFFD23F), {0, 0.31f, 0.6f});
    // Toy blocks and a ball far behind, in the modes' colours.
    Solid("Block", ko::primitives::Cube({2, 2, 2}), ko::Color::Hex(0x9B6BFF), {-7.5f, 1, 9});
    // Rests on the block before it: 2.7 less half of 1.4 is 2, that block's top.
    Solid("Block", ko::primitives::Cube({1.4f, 1.4f, 1.4f}), ko::Color::Hex(0xFF5CA8), {-7.3f, 2.7f, 9.2f})
        .transform()
        .SetEulerAngles({0, 25, 0});
    Solid("Ball", ko::primitives::Sphere(1.6f, 14, 10), ko::Color::Hex(0x4FC3F7), {7.5f, 1.6f, 11});
    Solid("Cone", ko::primitives::Cone(1.1f, 2.6f, 12), ko::Color::Hex(0xFFC940), {4.5f, 1.3f, 14});
    Solid("Cone", ko::primitives::Cone(0.9f, 2.0f, 12), ko::Color::Hex(0xFF6B6B), {-3.5f, 1.0f, 15});
}

// The controller has no transitions, so each figure stays in the state that Play gives it.
void Contestants() {
    auto controller = std::make_shared<ko::AnimatorController>();
    ko::humanoid::AddState(*controller, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*controller, "Talk", ko::HumanMotion::Talk);
    ko::humanoid::AddState(*controller, "Celebrate", ko::HumanMotion::Celebrate);

    for (size_t i = 0; i < kContestants.size(); ++i) {
        const Contestant& c = kContestants[i];
        ko::GameObject& figure = ko::GameObject::Create(ko::Format("Contestant_{0}", i + 1));
        figure.transform().SetPosition(c.position);
        figure.transform().SetEulerAngles({0, c.yaw, 0});
        ko::HumanoidRig rig =
            ko::HumanoidRig::Build(figure, {.color = ko::HumanoidRig::BrightColor(c.hue)}, controller);
        // Runs 0, 0.2, 0.4, 0.6, 0.8, so the two figures that share a state get different values.
        // The casts matter: integer division would give 0 for all five.
        rig.animator->variation = static_cast<float>(i) / static_cast<float>(kContestants.size());
        rig.animator->Play(c.state);
    }
}

}  // namespace

// Sky replaces the scene-wide settings; the other steps only add objects, and none reads what
// another made.
void BuildBackdrop() {
    Sky();
    CameraAndLight();
    Playground();
    Contestants();
}

}  // namespace shell_content::home
