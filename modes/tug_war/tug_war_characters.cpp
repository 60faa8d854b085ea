// The two character templates: the bean figure in a bright colour of its own with a physics
// body that holds still on the rope until it falls. The local player wears a golden halo.
#include "modes/tug_war/tug_war_fake_player_logic.h"
#include "modes/tug_war/tug_war_parts.h"
#include "modes/tug_war/tug_war_player_logic.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace tug_war_content {

namespace {

// One controller serves every puller: the first call builds it and registers it under the path,
// and later calls find it there. The state names are a contract with the stage manager, which
// plays LeftHold, RightHold and Victory by name.
std::shared_ptr<const ko::AnimatorController> Controller() {
    const char* path = "Anim/Mode4TugWar/Puller";
    if (auto shared = ko::Resources::Load<ko::AnimatorController>(path)) return shared;
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "TugWarPuller";
    ko::humanoid::AddState(*c, "LeftHold", ko::HumanMotion::HoldLeft);
    ko::humanoid::AddState(*c, "RightHold", ko::HumanMotion::HoldRight);
    ko::humanoid::AddState(*c, "Fall", ko::HumanMotion::Fall);
    ko::humanoid::AddState(*c, "Victory", ko::HumanMotion::Celebrate);
    ko::Resources::Register<ko::AnimatorController>(path, c);
    return c;
}

// Builds the figure for either character class; Logic must have the rigidbody and the four mesh
// references of TugWarCharacterLogic, as they are filled in here. The rig and the halo come before
// the mesh search, so their renderers exist when the children are searched.
template <typename Logic>
ko::GameObject& Puller(const char* name, ko::Transform* parent, bool mine) {
    ko::GameObject& c = ko::GameObject::Create(name, parent);
    auto& body = c.AddComponent<ko::Rigidbody>();
    body.useGravity = false;
    body.isKinematic = true;  // carried by the rope until it falls
    body.SetFreezeRotation(true);
    auto& capsule = c.AddComponent<ko::CapsuleCollider>(kFigureRadius, kFigureHeight);
    // Half of 1.65, so 0.825 up: the capsule then stands on the object's origin rather than being
    // centred on it.
    capsule.center = {0, kFigureHeight / 2, 0};
    ko::HumanoidRig rig =
        ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::RandomBrightColor()}, Controller());
    if (mine) {
        auto gold = SharedMaterial("Material/Mode4TugWar/Halo", ko::Color::Hex(0xFFD23F), true);
        // Hung on the head bone, the halo follows the head through each pose.
        ko::GameObject& halo = ko::GameObject::Create("Halo", &rig.bone(ko::Bone::Head));
        halo.transform().SetLocalPosition({0, 0.62f, 0});
        ko::AddMeshRenderer(halo, ko::primitives::Cylinder(0.24f, 0.05f, 16), gold).castShadows = false;
    }
    auto& logic = c.AddComponent<Logic>();
    logic.rigidbody = &body;
    auto meshes = c.GetComponentsInChildren<ko::MeshRenderer>();
    ko::Ref<ko::MeshRenderer>* slots[] = {&logic.skinnedMeshRenderer1, &logic.skinnedMeshRenderer2,
                                          &logic.skinnedMeshRenderer3, &logic.skinnedMeshRenderer4};
    // Fewer than four renderers leave the remaining references unset, and further ones are
    // ignored.
    for (size_t i = 0; i < 4 && i < meshes.size(); ++i) *slots[i] = meshes[i];
    return c;
}

}  // namespace

// The stage manager instantiates by these two paths, so this has to run before the first
// participant joins.
void RegisterCharacterTemplates() {
    ko::Resources::RegisterTemplate(TugWarStageManager::kPlayerTemplate,
                                    [](ko::Transform* parent) -> ko::GameObject& {
                                        return Puller<TugWarPlayerLogic>("TugWarPlayer", parent, true);
                                    });
    ko::Resources::RegisterTemplate(
        TugWarStageManager::kFakePlayerTemplate, [](ko::Transform* parent) -> ko::GameObject& {
            return Puller<TugWarFakePlayerLogic>("TugWarFakePlayer", parent, false);
        });
}

}  // namespace tug_war_content
