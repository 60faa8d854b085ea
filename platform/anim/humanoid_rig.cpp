/*
 * Builds the figure as a small tree of mesh-carrying objects and hands the joints to an Animator.
 * Body and legs hang from Root, head and arms from Body and eyes from Head, so a Root motion
 * carries everything while a Body lean leaves the legs planted. Parts must be placed and scaled
 * before they are bound, because binding records their current transforms as the rest pose.
 */
#include "platform/anim/humanoid_rig.h"

#include <cmath>

#include "platform/anim/rig_meshes.h"
#include "platform/render/mesh_renderer.h"

namespace ko {

namespace {

// The layer is copied from the parent at creation, so the character's layer has to be set before
// Build. A null mesh gives a bare pivot.
Transform& Part(const char* name, Transform& parent, Vector3 at, MeshPtr mesh, const MaterialPtr& material) {
    GameObject& g = GameObject::Create(name, &parent);
    g.layer = parent.gameObject().layer;
    g.transform().SetLocalPosition(at);
    if (mesh) AddMeshRenderer(g, std::move(mesh), material);
    return g.transform();
}

// Figures whose eye colours round to the same bytes share one material, so changing it recolours
// them all.
MaterialPtr EyeMaterial(Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(mathf::Clamp01(v) * 255)); };
    std::string path = Format("Material/Humanoid/Eyes/{0}-{1}-{2}", byte(c.r), byte(c.g), byte(c.b));
    if (MaterialPtr m = Resources::Load<Material>(path)) return m;
    MaterialPtr m = Material::Create(path, c);
    Resources::Register<Material>(path, m);
    return m;
}

// A per-figure phase in [0, 1) drawn from its colour, so building one costs no random draw.
float VariationOf(Color c) {
    float v = c.r * 3.17f + c.g * 5.71f + c.b * 7.33f;
    return v - std::floor(v);
}

}  // namespace

HumanoidRig HumanoidRig::Build(GameObject& character, const HumanoidRigOptions& options,
                               std::shared_ptr<const AnimatorController> controller) {
    using namespace rigmeshes;
    HumanoidRig rig;
    rig.object = &character;
    rig.material = Material::Create("Material/Humanoid/" + character.name, options.color);
    float height = options.height > 0 && std::isfinite(options.height) ? options.height : 1.0f;
    float girth = options.girth > 0 && std::isfinite(options.girth) ? options.girth : 1.0f;

    auto set = [&rig](Bone b, Transform& t) { rig.bones[static_cast<size_t>(b)] = &t; };
    Transform& root = Part("Root", character.transform(), {}, nullptr, nullptr);
    // The height goes on Root rather than on the character, whose own transform stays free for the
    // game to move.
    root.SetLocalScale(Vector3::one() * height);
    set(Bone::Root, root);
    Transform& body = Part("Body", root, {0, kHipHeight, 0}, rigmeshes::Body(girth), rig.material);
    set(Bone::Body, body);
    Transform& head = Part("Head", body, {0, kNeckHeight, 0}, rigmeshes::Head(), rig.material);
    set(Bone::Head, head);
    if (options.eyes) rig.eyes = &Part("Eyes", head, {}, rigmeshes::Eyes(), EyeMaterial(options.eyeColor));
    // Shoulders follow only 70% of a change in girth: girth 2 puts them at 0.37 * 1.7 = 0.629, not
    // 0.74.
    float shoulder = kShoulderX * (0.3f + 0.7f * girth);
    set(Bone::ArmL, Part("ArmL", body, {-shoulder, kShoulderY, 0}, Arm(), rig.material));
    set(Bone::ArmR, Part("ArmR", body, {shoulder, kShoulderY, 0}, Arm(), rig.material));
    set(Bone::LegL, Part("LegL", root, {-kLegX * girth, kLegTop, 0}, Leg(), rig.material));
    set(Bone::LegR, Part("LegR", root, {kLegX * girth, kLegTop, 0}, Leg(), rig.material));

    Animator* animator = character.GetComponent<Animator>();
    if (!animator) animator = &character.AddComponent<Animator>();
    RigBinding& binding = animator->rig();
    // A reused Animator may still hold earlier bones, or eyes this figure lacks, so the binding
    // starts empty.
    binding = RigBinding{};
    for (int i = 0; i < kBoneCount; ++i)
        binding.Bind(static_cast<Bone>(i), *rig.bones[static_cast<size_t>(i)]);
    if (rig.eyes) binding.BindEyes(*rig.eyes);
    animator->variation = VariationOf(options.color);
    if (controller) animator->SetController(std::move(controller));
    rig.animator = animator;
    return rig;
}

Color HumanoidRig::BrightColor(float hue, float saturation, float value) {
    float h = (hue - std::floor(hue)) * 6.0f;
    float s = mathf::Clamp01(saturation), v = mathf::Clamp01(value);
    // The remainder matters when a tiny negative hue rounds up to a full turn: h is then 6 and
    // must wrap to sector 0. As an example, hue 0.5 gives h = 3 and f = 0, hence {p, v, v}, a
    // cyan.
    int sector = static_cast<int>(h) % 6;
    float f = h - std::floor(h);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

Color HumanoidRig::RandomBrightColor() {
    // These ranges keep the weakest channel, v * (1 - s), between about 0.13 and 0.4.
    return BrightColor(Random::Range(0.0f, 1.0f), Random::Range(0.6f, 0.85f), Random::Range(0.88f, 1.0f));
}

Color HumanoidRig::RandomBrightColor(SeededRandom& random) {
    return BrightColor(random.Range(0.0f, 1.0f), random.Range(0.6f, 0.85f), random.Range(0.88f, 1.0f));
}

int HumanoidRig::TriangleCount(const GameObject& obj) {
    int n = 0;
    // A mesh shared by several filters counts once for each, as both arms do.
    for (const MeshFilter* f : obj.GetComponentsInChildren<MeshFilter>(true))
        if (f->mesh) n += f->mesh->triangleCount();
    return n;
}

}  // namespace ko
