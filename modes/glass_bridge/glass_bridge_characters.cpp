// The jumpers: the local player's, carried by its jump rules on a walker that only falls,
// and the simulated ones on a plain physics body. Both are the bean figure in a random
// bright colour on the "CharacterController" layer; the local one wears a golden halo and a
// ring at its feet so it stands out in the crowd on the platform.
#include <cmath>

#include "modes/glass_bridge/ai_logic_cross_bridge.h"
#include "modes/glass_bridge/character_layer.h"
#include "modes/glass_bridge/glass_bridge_parts.h"
#include "modes/glass_bridge/jumper_feedback.h"
#include "modes/scene_kit/flat_ring.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/audio/generated_sounds.h"
#include "platform/move/character_input.h"
#include "platform/move/walker_controller.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"

namespace glass_bridge_content {

namespace {

const ko::Color kHaloColor = ko::Color::Hex(0xFFD23F);

void AddPlayerMarks(const ko::HumanoidRig& rig) {
    ko::MaterialPtr gold = SharedMaterial("Material/Mode3CrossBridge/Halo", kHaloColor, true);
    ko::GameObject& halo = ko::GameObject::Create("Halo", &rig.bone(ko::Bone::Head));
    halo.transform().SetLocalPosition({0, 0.62f, 0});
    halo.transform().SetLocalEulerAngles({-8, 0, 0});
    ko::AddMeshRenderer(halo, scene_kit::FlatRing(0.17f, 0.25f, 20, "Mesh/Mode3CrossBridge/Ring", true), gold)
        .castShadows = false;
    ko::GameObject& ring = ko::GameObject::Create("GroundRing", &rig.object->transform());
    ring.transform().SetLocalPosition({0, 0.03f, 0});
    ko::AddMeshRenderer(ring, scene_kit::FlatRing(0.45f, 0.56f, 20, "Mesh/Mode3CrossBridge/Ring", false),
                        gold)
        .castShadows = false;
}

void AddFeedback(ko::GameObject& c, float volume) {
    auto& fx = c.AddComponent<JumperFeedback>();
    fx.audioSource = &c.AddComponent<ko::AudioSource>();
    fx.jumpClip = Sound(ko::sounds::kWhoosh);
    fx.landClip = Sound(ko::sounds::kThud);
    fx.volume = volume;
    auto& dust = c.AddComponent<ko::ParticleBurst>();
    dust.settings = ko::ParticleSettings::DustPuff();
    dust.settings.colors = {ko::Color(0.85f, 0.97f, 1.0f, 0.8f), ko::Color(0.6f, 0.9f, 0.95f, 0.7f)};
    fx.dust = &dust;
}

ko::CapsuleCollider& Body(ko::GameObject& c) {
    c.layer = CharacterLayer();
    auto& capsule = c.AddComponent<ko::CapsuleCollider>(kFigureRadius, kFigureHeight);
    capsule.center = {0, kFigureHeight / 2, 0};
    capsule.friction = 0.8f;
    return capsule;
}

}  // namespace

ControllerPtr MakeJumperController() {
    using ko::HumanMotion;
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "Jumper";
    ko::humanoid::AddState(*c, "Idle1", HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Cross", HumanMotion::Jump);
    ko::humanoid::AddState(*c, "Jump", HumanMotion::Jump);
    ko::humanoid::AddState(*c, "Celebrate", HumanMotion::Celebrate);
    ko::humanoid::AddState(*c, "Win", HumanMotion::Celebrate);
    ko::humanoid::AddState(*c, "Dead", HumanMotion::Dead);
    // A jump plays out once, landing squash included, and the figure stands again.
    for (const char* jump : {"Cross", "Jump"}) c->AddTransition(jump, "Idle1").ExitTime(1).Duration(0.12f);
    return c;
}

ko::GameObject& LocalCharacter(ko::Transform* parent, const ControllerPtr& controller) {
    ko::GameObject& c = ko::GameObject::Create("Character", parent);
    c.tag = "Player";
    Body(c);
    c.AddComponent<ko::CharacterInput>();  // nothing steers it: the jump rules carry it
    auto& walker = c.AddComponent<ko::WalkerController>();
    walker.movementSpeed = 0;
    walker.turnSpeed = 0;
    ko::HumanoidRig rig =
        ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::RandomBrightColor()}, controller);
    AddPlayerMarks(rig);
    AddFeedback(c, 1.0f);
    return c;
}

ko::GameObject& JumperCharacter(ko::Transform* parent, const ControllerPtr& controller) {
    ko::GameObject& c = ko::GameObject::Create("CrossBridgeCharacterAI", parent);
    Body(c);
    auto& body = c.AddComponent<ko::Rigidbody>();
    body.SetFreezeRotation(true);
    body.useGravity = true;
    ko::HumanoidRig::Build(c, {.color = ko::HumanoidRig::RandomBrightColor()}, controller);
    AddFeedback(c, 0.25f);
    c.AddComponent<CrossBridgeAI::AILogicCrossBridge>();
    return c;
}

}  // namespace glass_bridge_content
