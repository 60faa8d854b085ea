/*
 * Makes the meshes, materials and object templates of the marble yards in code. Materials are
 * looked up in the resources by path first and painted only when not found, so later callers share
 * them. RegisterMarbleTemplates ties the marble and the local player's figure to their template
 * names; it has to run before anything instantiates them. The remaining functions put boxes,
 * viewpoints, light and plants straight into the scene.
 */
#include "modes/marble_kit/marble_props.h"

#include <cmath>

#include "content/scene_look.h"
#include "modes/marble_kit/marble_roll.h"
#include "modes/marble_kit/marble_stage_base.h"
#include "modes/scene_kit/flat_ring.h"
#include "platform/anim/animator_controller.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"
#include "platform/render/texture.h"

namespace marble_props {

namespace {

// A glass marble's skin: a tinted clear body with two bands of colour twisting round it.
ko::TexturePtr SwirlTexture(ko::Color glass, ko::Color swirl, ko::Color second) {
    constexpr int kW = 128, kH = 64;
    auto tex = ko::Texture::Create("Marble", kW, kH, glass);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            float u = static_cast<float>(x) / kW, v = static_cast<float>(y) / kH;
            // The sine runs two whole periods across u, and the inner sine, one whole period down
            // v, pushes the bands sideways by up to 0.35 of a period. Whole periods make opposite
            // edges of the texture meet; a fractional count would leave a visible seam round the
            // marble.
            float band = std::sin((u * 2.0f + std::sin(v * ko::kPi * 2.0f) * 0.35f) * 2.0f * ko::kPi);
            ko::Color c = glass;
            // The two limits differ on purpose of width: the sine is above 0.55 for about 31% of a
            // period and below -0.75 for about 23%, so the swirl colour gets the broader band and
            // plain glass fills the rest.
            if (band > 0.55f)
                c = swirl;
            else if (band < -0.75f)
                c = second;
            // A soft highlight band near the top keeps the glass reading as glass.
            if (v > 0.78f && v < 0.86f) c = ko::Color::Lerp(c, ko::Color::white(), 0.45f);
            tex->SetPixel(x, y, c);
        }
    }
    tex->repeat = true;
    return tex;
}

struct MarbleLook {
    ko::Color glass, swirl, second;
};

const MarbleLook kLooks[] = {
    {ko::Color::Hex(0xCFE9FF), ko::Color::Hex(0x9B6BFF), ko::Color::Hex(0xFFD23F)},
    {ko::Color::Hex(0xDDFBE9), ko::Color::Hex(0x2EC27E), ko::Color::Hex(0x3D8BFF)},
    {ko::Color::Hex(0xFFF4D6), ko::Color::Hex(0xFF8A3D), ko::Color::Hex(0x6C7BFF)},
    {ko::Color::Hex(0xE8E4FF), ko::Color::Hex(0x3D5AFE), ko::Color::Hex(0xFF5CA8)},
    {ko::Color::Hex(0xE3FAFF), ko::Color::Hex(0x00B8D4), ko::Color::Hex(0xFFD23F)},
    {ko::Color::Hex(0xFFE0E0), ko::Color::Hex(0xE5322D), ko::Color::Hex(0x2B2B2B)},  // the enemy's
};
// MarbleMaterial wraps its index by kLookCount before reading this table, so the two lengths must
// agree. A new look goes before the last row, because kEnemyLook is the last index.
static_assert(std::size(kLooks) == kLookCount);

}  // namespace

ko::MaterialPtr MarbleMaterial(int look) {
    // Brings any number into 0 .. 5. The remainder of a negative number is negative in C++, hence
    // the second step: -1 gives -1, then 5, and stays 5; 7 gives 1.
    look = ((look % kLookCount) + kLookCount) % kLookCount;
    std::string path = "Material/Mode5MarbleGame/Marble" + std::to_string(look);
    if (auto m = ko::Resources::Load<ko::Material>(path)) return m;
    const MarbleLook& l = kLooks[look];
    auto m = ko::Material::Create(path);
    m->mainTexture = SwirlTexture(l.glass, l.swirl, l.second);
    ko::Resources::Register<ko::Material>(path, m);
    return m;
}

namespace {

ko::GameObject& Marble(ko::Transform* parent) {
    ko::GameObject& m = ko::GameObject::Create("Marble", parent);
    m.tag = "Marble";
    auto& collider = m.AddComponent<ko::SphereCollider>(kMarbleRadius);
    collider.friction = 0.8f;
    collider.bounciness = 0.45f;
    auto& body = m.AddComponent<ko::Rigidbody>();
    body.mass = kMarbleMass;
    // Kinematic holds the marble at the line until Launch clears the flag. Until then MarbleRoll
    // neither slows it nor reports it at rest.
    body.isKinematic = true;
    body.angularDrag = 0.3f;
    m.AddComponent<ko::AudioSource>();
    auto& dust = m.AddComponent<ko::ParticleBurst>();
    dust.settings = ko::ParticleSettings::DustPuff();
    dust.settings.colors = {kSand, kSandDark, ko::Color::Hex(0xF6E3B8)};
    dust.settings.minSize = 0.03f;
    dust.settings.maxSize = 0.07f;
    dust.settings.minSpeed = 0.4f;
    dust.settings.maxSpeed = 1.2f;
    dust.maxParticles = 120;
    auto& roll = m.AddComponent<MarbleRoll>();
    // MarbleRoll measures its ground ray from this radius, so it must match the collider's. At
    // full scale the ray's reach is 0.12 + 0.03 = 0.15; too small a radius would leave the marble
    // never grounded.
    roll.radius = kMarbleRadius;
    // Any look but the enemy's red, which the marble wall keeps for its opponent.
    int look = ko::Random::Range(0, kLookCount - 1);
    // A draw at or past the enemy's index moves up by one, so none lands on it. Were the enemy at
    // 2, the draws 2, 3 and 4 would become 3, 4 and 5.
    if (look >= kEnemyLook) ++look;
    ko::AddMeshRenderer(m, ko::primitives::Sphere(kMarbleRadius, 14, 10), MarbleMaterial(look));
    return m;
}

// These state names are the same strings as the AnimationKey_ defaults in MarbleShooterLogic;
// change them together.
std::shared_ptr<const ko::AnimatorController> ShooterController() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "MarbleShooter";
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Crouch", ko::HumanMotion::Crouch);
    ko::humanoid::AddState(*c, "Throw", ko::HumanMotion::Throw);
    ko::humanoid::AddState(*c, "Victory", ko::HumanMotion::Celebrate);
    return c;
}

ko::GameObject& Shooter(ko::Transform* parent,
                        const std::shared_ptr<const ko::AnimatorController>& controller) {
    ko::GameObject& c = ko::GameObject::Create("MarbleGamePlayer", parent);
    c.tag = "Player";
    ko::HumanoidRig rig =
        ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::RandomBrightColor()}, controller);
    // The local player's golden ring at the feet, as in every mode.
    ko::GameObject& ring = ko::GameObject::Create("GroundRing", &rig.object->transform());
    // Raised 2 cm so that the flat ring does not flicker against the ground in the same plane.
    ring.transform().SetLocalPosition({0, 0.02f, 0});
    ko::AddMeshRenderer(ring, scene_kit::FlatRing(0.5f, 0.62f, 20, "Ring"),
                        SharedMaterial("Material/Mode5MarbleGame/Halo", kGold, true))
        .castShadows = false;
    return c;
}

}  // namespace

ko::MaterialPtr SandMaterial() {
    const std::string path = "Material/Mode5MarbleGame/Sand";
    if (auto m = ko::Resources::Load<ko::Material>(path)) return m;
    constexpr int kSize = 64;
    auto tex = ko::Texture::Create("Sand", kSize, kSize, kSand);
    // A fixed seed gives the same grain every time the texture is made.
    unsigned seed = 12345;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A linear congruential step; unsigned arithmetic wraps on overflow, which the
            // generator relies on. The grain is read from bits 16 to 23 because the low bits of
            // such a generator repeat after very few steps.
            seed = seed * 1103515245u + 12345u;
            float grain = static_cast<float>((seed >> 16) & 0xFF) / 255.0f;
            // Squaring keeps most grains close to the light sand: a grain of 0.5 mixes in 0.2 of
            // the dark colour, and only a grain of 1 reaches the full 0.8.
            tex->SetPixel(x, y, ko::Color::Lerp(kSand, kSandDark, grain * grain * 0.8f));
        }
    // The 6 by 6 tiling set below takes texture coordinates past 1, so the texture has to repeat.
    tex->repeat = true;
    auto m = ko::Material::Create(path);
    m->mainTexture = tex;
    m->mainTextureScale = {6, 6};
    ko::Resources::Register<ko::Material>(path, m);
    return m;
}

ko::GameObject& Box(const std::string& name, ko::Vector3 center, ko::Vector3 size,
                    const ko::MaterialPtr& material, bool solid, float bounciness) {
    ko::GameObject& box = ko::GameObject::Create(name);
    box.transform().SetPosition(center);
    ko::AddMeshRenderer(box, ko::primitives::Cube(size), material);
    if (solid) {
        auto& c = box.AddComponent<ko::BoxCollider>(size);
        c.bounciness = bounciness;
        c.friction = 0.7f;
    }
    return box;
}

ko::MeshPtr Disc(float radius, int segments) {
    ko::MeshBuilder b;
    for (int i = 0; i < segments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / static_cast<float>(segments);
        ko::Vector3 p0{std::cos(a0) * radius, 0, std::sin(a0) * radius};
        ko::Vector3 p1{std::cos(a1) * radius, 0, std::sin(a1) * radius};
        // The rim points go in as p1, then p0, so that the face points up: p1 x p0 lies along +y.
        // Swapped, the disc would face the ground.
        b.AddTriangle({0, 0, 0}, p1, p0);
    }
    return b.Build("Disc");
}

ko::Transform& Viewpoint(const std::string& name, ko::Vector3 at, float pitch, float yaw) {
    ko::GameObject& point = ko::GameObject::Create(name);
    point.transform().SetPosition(at);
    point.transform().SetEulerAngles({pitch, yaw, 0});
    return point.transform();
}

ko::Transform& ViewpointLooking(const std::string& name, ko::Vector3 at, ko::Vector3 target) {
    ko::GameObject& point = ko::GameObject::Create(name);
    point.transform().SetPosition(at);
    // `target` must differ from `at`, as a zero vector gives no direction to look in.
    point.transform().SetRotation(ko::Quaternion::LookRotation(target - at));
    return point.transform();
}

void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x6FB7F2),
                    .skyHorizon = ko::Color::Hex(0xFFEBD2),
                    .fogStart = 25,
                    .fogEnd = 90,
                    .sun = SceneSun{.eulerAngles = {50, 60, 0}, .intensity = 0.9f}});
}

// Plants a mixed row along both z sides and a row of trees beyond maxX; the minX side gets no row
// of its own. Every draw comes from one seeded sequence, so adding, removing or moving a draw
// changes all the plants after it.
void PlantSurroundings(float minX, float maxX, float halfZ, float groundY) {
    ko::SeededRandom random(97);  // the same garden every time
    ko::MeshPtr trunk = ko::primitives::Cylinder(0.14f, 1.0f, 6);
    ko::MeshPtr crown = ko::primitives::Cone(0.9f, 2.2f, 8);
    ko::MeshPtr bush = ko::primitives::Sphere(0.6f, 8, 5);
    ko::MaterialPtr bark = SharedMaterial("Material/Mode5MarbleGame/Bark", ko::Color::Hex(0x8A5A3B));
    ko::MaterialPtr leaves[] = {
        SharedMaterial("Material/Mode5MarbleGame/Leaves", ko::Color::Hex(0x4FAF5B)),
        SharedMaterial("Material/Mode5MarbleGame/LeavesDark", ko::Color::Hex(0x3C8F4C))};
    ko::MaterialPtr flowers = SharedMaterial("Material/Mode5MarbleGame/Flowers", ko::Color::Hex(0xFF8FB8));
    ko::GameObject& garden = ko::GameObject::Create("Garden");
    auto plant = [&](ko::Vector3 at, float scale, bool tree) {
        ko::GameObject& p = ko::GameObject::Create(tree ? "Tree" : "Bush", &garden.transform());
        p.transform().SetPosition(at);
        p.transform().SetLocalScale(ko::Vector3::one() * scale);
        // Drawn for trees and bushes alike. The upper bound is exclusive, so the result is 0 or 1
        // and fits the two entries of `leaves`.
        int shade = random.Next(0, 2);
        if (tree) {
            ko::GameObject& t = ko::GameObject::Create("Trunk", &p.transform());
            t.transform().SetLocalPosition({0, 0.5f, 0});
            ko::AddMeshRenderer(t, trunk, bark);
            ko::GameObject& c = ko::GameObject::Create("Crown", &p.transform());
            c.transform().SetLocalPosition({0, 2.0f, 0});
            ko::AddMeshRenderer(c, crown, leaves[shade]);
        } else {
            ko::GameObject& b = ko::GameObject::Create("Leaves", &p.transform());
            b.transform().SetLocalPosition({0, 0.35f, 0});
            b.transform().SetLocalScale({1.2f, 0.75f, 1.0f});
            ko::AddMeshRenderer(b, bush, random.Next(0, 3) == 0 ? flowers : leaves[shade]);
        }
    };
    for (float x = minX - 1.0f; x <= maxX + 2.0f; x += 2.6f) {
        for (float side : {-1.0f, 1.0f}) {
            // The gap keeps foliage off the yard: the widest crown is 0.9 * 1.3 = 1.17 in radius,
            // less than the smallest offset of 1.8. Check this again when changing scales or
            // offsets.
            float z = side * (halfZ + random.Range(1.8f, 3.5f));
            // Two plants in three are trees, the others bushes.
            plant({x + random.Range(-0.6f, 0.6f), groundY, z}, random.Range(0.8f, 1.3f),
                  random.Next(0, 3) != 0);
            // About every second place also gets a low bush nearer the yard. At its largest it
            // reaches 0.6 * 0.9 = 0.54 towards the yard, inside its offset of 1.
            if (random.Next(0, 2) == 0)
                plant({x + random.Range(-1.0f, 1.0f), groundY, side * (halfZ + 1.0f)},
                      random.Range(0.6f, 0.9f), false);
        }
    }
    // The far row is trees only. Their crowns reach 0.9 * 1.4 = 1.26 at most, short of the 2.0
    // that is the least distance from maxX.
    for (float z = -halfZ - 2.0f; z <= halfZ + 2.0f; z += 2.4f)
        plant({maxX + random.Range(2.0f, 3.5f), groundY, z + random.Range(-0.5f, 0.5f)},
              random.Range(0.9f, 1.4f), true);
}

void RegisterMarbleTemplates() {
    ko::Resources::RegisterTemplate(kMarbleTemplate,
                                    [](ko::Transform* parent) -> ko::GameObject& { return Marble(parent); });
    // Built once and captured by value, so the figures share one controller and it lives as long
    // as the template that holds it.
    auto controller = ShooterController();
    ko::Resources::RegisterTemplate(
        MarbleStageBase::kPlayerTemplate,
        [controller](ko::Transform* parent) -> ko::GameObject& { return Shooter(parent, controller); });
}

}  // namespace marble_props
