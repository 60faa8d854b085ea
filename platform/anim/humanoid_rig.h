#pragma once
// The primitive contestant: a rounded bean of a body, a head with two eyes, short arms and
// legs, all flat-shaded primitives in one bright colour, about 1.65 units tall with the feet
// at the object's origin, facing +z. About 640 triangles and 7 draws.
//
//   GameObject& c = GameObject::Create("Character_3_Ann");
//   HumanoidRig rig = HumanoidRig::Build(c, {.color = HumanoidRig::RandomBrightColor()}, controller);
//   rig.animator->SetFloat("RandomAction", 0.5f);
//
// Guards and referees use the same rig, scaled and coloured, with their props parented to
// the bones (a lamp on the head, a baton in a hand).
#include <array>
#include <memory>

#include "platform/anim/animator.h"
#include "platform/anim/animator_controller.h"
#include "platform/engine/engine.h"
#include "platform/render/material.h"

namespace ko {

struct HumanoidRigOptions {
    Color color = Color::Hex(0x3BA7FF);
    Color eyeColor = Color::Hex(0x1B1B24);
    float height = 1.0f;  // uniform scale of the whole figure
    float girth = 1.0f;   // body width, 1 = the standard bean
    bool eyes = true;
};

// What Build made; the pointers stay valid as long as the figure's object exists.
struct HumanoidRig {
    GameObject* object = nullptr;
    Animator* animator = nullptr;
    std::array<Transform*, kBoneCount> bones{};
    Transform* eyes = nullptr;
    MaterialPtr material;  // this figure's own (the colour is per figure)

    Transform& bone(Bone b) const { return *bones[static_cast<size_t>(b)]; }

    // Builds the figure under `character` (once per object) and adds (or reuses) its Animator, bound to the
    // new bones and given `controller` when one is passed.
    static HumanoidRig Build(GameObject& character, const HumanoidRigOptions& options = {},
                             std::shared_ptr<const AnimatorController> controller = nullptr);

    // A saturated, light colour; hue in turns [0, 1).
    static Color BrightColor(float hue, float saturation = 0.72f, float value = 0.96f);
    // From the global random source.
    static Color RandomBrightColor();
    static Color RandomBrightColor(SeededRandom& random);

    // Triangles of every mesh on `obj` and below it: what the figure costs to draw.
    static int TriangleCount(const GameObject& obj);
};

}  // namespace ko
