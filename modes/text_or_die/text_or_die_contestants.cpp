// The quiz contestants: the primitive bean figure in a bright colour of its own with the
// quiz's animation states. The local player stands in a yellow ring of light.
#include <memory>

#include "modes/text_or_die/text_or_die_anim_states.h"
#include "modes/text_or_die/text_or_die_fake_player_logic.h"
#include "modes/text_or_die/text_or_die_parts.h"
#include "modes/text_or_die/text_or_die_player_logic.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/tween/tweens.h"

namespace text_or_die_content {

namespace {

// One description shared by every contestant of an engine.
std::shared_ptr<const ko::AnimatorController> Controller() {
    const char* path = "Anim/TextOrDie/Contestant";
    // The first figure builds the controller and registers it under this path; later ones get that
    // same object back, so a change to it would show on every contestant.
    if (auto shared = ko::Resources::Load<ko::AnimatorController>(path)) return shared;
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "TextOrDieContestant";
    // The logics switch states by these names, so each constant they use needs a state here. The
    // motions are stock humanoid ones, which is why thinking is shown as talking and being swept
    // away as lying dead.
    ko::humanoid::AddState(*c, text_or_die_anim::kIdle, ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, text_or_die_anim::kThink, ko::HumanMotion::Talk);
    ko::humanoid::AddState(*c, text_or_die_anim::kCheer, ko::HumanMotion::Celebrate);
    ko::humanoid::AddState(*c, text_or_die_anim::kFall, ko::HumanMotion::Fall);
    ko::humanoid::AddState(*c, text_or_die_anim::kSwept, ko::HumanMotion::Dead);
    ko::Resources::Register<ko::AnimatorController>(path, c);
    return c;
}

// The part common to both templates. The colour is drawn anew on each call, while the controller
// is shared.
ko::GameObject& Figure(const char* name, ko::Transform* parent) {
    ko::GameObject& figure = ko::GameObject::Create(name, parent);
    ko::HumanoidRig::Build(figure, {.color = ko::HumanoidRig::RandomBrightColor()}, Controller());
    // Each arrival pops up on its platform.
    figure.transform().SetLocalScale({0.2f, 0.2f, 0.2f});
    // Grows from a fifth of full size to full size in a quarter of a second; code that sets the
    // scale during that time would be overwritten by the tween.
    ko::tween::Scale(figure.transform(), ko::Vector3::one(), 0.25f).SetEase(ko::Ease::OutQuad);
    return figure;
}

ko::GameObject& Player(ko::Transform* parent) {
    ko::GameObject& figure = Figure("TextOrDiePlayer", parent);
    // A child of the figure, so the ring follows it and grows with it on arrival.
    ko::GameObject& halo = ko::GameObject::Create("Halo", &figure.transform());
    halo.transform().SetLocalPosition({0, 0.02f, 0});
    auto glow = ko::Material::Create("TextOrDie/Halo", ko::Color::Hex(0xFFE45C, 0.8f));
    // Unlit keeps the ring equally bright whatever the sun does, and the transparent flag lets the
    // colour's 0.8 alpha take effect.
    glow->unlit = true;
    glow->transparent = true;
    auto& ring = ko::AddMeshRenderer(halo, ko::primitives::Cylinder(0.62f, 0.03f, 16), glow);
    // A ring meant to look like light should not darken the platform under it.
    ring.castShadows = false;
    // Added after the rig: a logic based on CCBasePlayerLogic looks for its animator in Awake and
    // would otherwise find none.
    figure.AddComponent<TextOrDiePlayerLogic>();
    return figure;
}

ko::GameObject& FakePlayer(ko::Transform* parent) {
    ko::GameObject& figure = Figure("TextOrDieFakePlayer", parent);
    auto& logic = figure.AddComponent<TextOrDieFakePlayerLogic>();
    // Looks on the figure itself, not its children, so it relies on the rig having put the
    // animator on the root object.
    logic.fakeAnimator = figure.GetComponent<ko::Animator>();
    return figure;
}

}  // namespace

// Registers the two builder functions, not finished figures. The names come from the stage
// manager, so both sides use the same constants.
void RegisterContestantTemplates() {
    ko::Resources::RegisterTemplate(TextOrDieStageManager::kPlayerTemplate, Player);
    ko::Resources::RegisterTemplate(TextOrDieStageManager::kFakePlayerTemplate, FakePlayer);
}

}  // namespace text_or_die_content
