// The card duel's scene, as a level designer would place it: a wooden floor in a warm room,
// the opponent's red card on the boards, the player's blue card above it, the opponent
// across the cards, the viewpoints, the HUD, the match simulator and the stage controller.
#include "modes/card_game/card_game_content.h"

#include <string>

#include "content/hud/hud_content.h"
#include "content/hud/hud_widgets.h"
#include "content/scene_look.h"
#include "modes/card_game/card_game_stage_manager.h"
#include "modes/card_game/card_motions.h"
#include "modes/card_game/card_shadow.h"
#include "modes/card_game/card_verdict.h"
#include "modes/scene_kit/match_scene.h"
#include "platform/anim/animator.h"
#include "platform/anim/humanoid_motions.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"
#include "platform/ui/canvas.h"

namespace {

constexpr float kFloorTop = 0.32f;
constexpr float kCardSize = 1.3f;
constexpr float kCardThick = 0.12f;

const ko::Color kPlankA = ko::Color::Hex(0xC98F5A);
const ko::Color kPlankB = ko::Color::Hex(0xB57A48);
const ko::Color kBlue = ko::Color::Hex(0x2E8BFF);
const ko::Color kRed = ko::Color::Hex(0xFF5A5F);
const ko::Color kTeal = ko::Color::Hex(0x1F8F86);

ko::MaterialPtr Mat(const std::string& name, ko::Color color, bool unlit = false) {
    std::string path = "Material/Mode6CardGame/" + name;
    if (auto m = ko::Resources::Load<ko::Material>(path)) return m;
    auto m = ko::Material::Create(path, color);
    m->unlit = unlit;
    ko::Resources::Register<ko::Material>(path, m);
    return m;
}

ko::GameObject& Piece(const std::string& name, ko::Transform* parent, ko::Vector3 at, ko::Vector3 size,
                      const ko::MaterialPtr& m) {
    ko::GameObject& o = ko::GameObject::Create(name, parent);
    o.transform().SetLocalPosition(at);
    ko::AddMeshRenderer(o, ko::primitives::Cube(size), m);
    return o;
}

// A folded paper card: a square slab with the folds of its envelope crossing on top, lying
// flat in its own frame (thin along y).
void CardModel(ko::Transform& model, ko::Color color, const std::string& name) {
    ko::MaterialPtr body = Mat(name, color);
    ko::MaterialPtr fold = Mat(name + "Fold", ko::Color::Lerp(color, ko::Color::black(), 0.28f));
    ko::MaterialPtr flap = Mat(name + "Flap", ko::Color::Lerp(color, ko::Color::white(), 0.22f));
    Piece("Body", &model, {}, {kCardSize, kCardThick, kCardSize}, body);
    // The four flaps folded in meet along the diagonals; a lighter square marks their overlap.
    for (int i = 0; i < 2; ++i) {
        ko::GameObject& d =
            Piece("Fold", &model, {0, kCardThick / 2 + 0.004f, 0}, {kCardSize * 1.35f, 0.01f, 0.05f}, fold);
        d.transform().SetLocalEulerAngles({0, 45.0f + 90.0f * static_cast<float>(i), 0});
    }
    Piece("Flap", &model, {0, kCardThick / 2 + 0.008f, 0}, {kCardSize * 0.42f, 0.01f, kCardSize * 0.42f},
          flap)
        .transform()
        .SetLocalEulerAngles({0, 45, 0});
    // The underside is cream with the card's colour on it (a border and a star of two
    // squares), so a card turned over plainly shows it has flipped.
    const float under = -kCardThick / 2 - 0.004f;
    Piece("Back", &model, {0, under, 0}, {kCardSize * 0.96f, 0.01f, kCardSize * 0.96f},
          Mat(name + "Back", ko::Color::Hex(0xFFF3D6)));
    for (int i = 0; i < 4; ++i) {
        float along = i < 2 ? 0.0f : (i == 2 ? -1.0f : 1.0f) * kCardSize * 0.38f;
        float across = i < 2 ? (i == 0 ? -1.0f : 1.0f) * kCardSize * 0.38f : 0.0f;
        ko::Vector3 size = i < 2 ? ko::Vector3{kCardSize * 0.82f, 0.01f, 0.06f}
                                 : ko::Vector3{0.06f, 0.01f, kCardSize * 0.82f};
        Piece("BackBorder", &model, {along, under - 0.003f, across}, size, fold);
    }
    for (float turn : {0.0f, 45.0f})
        Piece("BackStar", &model, {0, under - 0.004f, 0}, {kCardSize * 0.34f, 0.01f, kCardSize * 0.34f}, body)
            .transform()
            .SetLocalEulerAngles({0, turn, 0});
}

void SetTheLook() {
    ApplySceneLook({.skyTop = ko::Color::Hex(0x3B5B7A),
                    .skyHorizon = ko::Color::Hex(0xF6D7B0),
                    .fogStart = 14,
                    .fogEnd = 40,
                    .sun = SceneSun{.name = "Lamp", .eulerAngles = {58, 30, 0}, .intensity = 0.95f}});
}

void BuildRoom() {
    // Planks along x, alternating shades, on a solid floor.
    ko::GameObject& floor = ko::GameObject::Create("Floor");
    floor.transform().SetPosition({0, kFloorTop - 0.25f, 0});
    floor.AddComponent<ko::BoxCollider>(ko::Vector3{14, 0.5f, 14});
    for (int i = 0; i < 28; ++i) {
        float z = -7.0f + 0.5f * static_cast<float>(i) + 0.25f;
        Piece("Plank", nullptr, {0, kFloorTop - 0.05f, z}, {14, 0.1f, 0.48f},
              Mat(i % 2 ? "PlankA" : "PlankB", i % 2 ? kPlankA : kPlankB));
    }
    // A teal rug under the duel: the mode's colour, and a frame for the two cards.
    Piece("Rug", nullptr, {0, kFloorTop + 0.004f, 0}, {3.6f, 0.008f, 3.6f}, Mat("Rug", kTeal));
    Piece("RugEdge", nullptr, {0, kFloorTop + 0.002f, 0}, {3.9f, 0.004f, 3.9f},
          Mat("RugEdge", ko::Color::Hex(0xFFF3D6)));
    // The side wall with a window onto a blue sky, pictures on the back wall, a shelf of
    // books and plants in the corners: a room someone plays in.
    ko::MaterialPtr wallMat = Mat("Wall", ko::Color::Hex(0xF2E1C6));
    ko::MaterialPtr frame = Mat("Frame", ko::Color::Hex(0x8E5F3E));
    Piece("WallRight", nullptr, {7.0f, 2.5f, 0}, {0.3f, 5, 14}, wallMat);
    Piece("SkirtingRight", nullptr, {6.8f, kFloorTop + 0.15f, 0}, {0.12f, 0.3f, 14},
          Mat("Skirting", kPlankB));
    Piece("WindowFrame", nullptr, {6.82f, 2.4f, 1.2f}, {0.1f, 2.0f, 2.6f}, frame);
    Piece("WindowSky", nullptr, {6.76f, 2.4f, 1.2f}, {0.08f, 1.8f, 2.4f},
          Mat("Sky", ko::Color::Hex(0x9ED8FF), true));
    Piece("WindowBar", nullptr, {6.72f, 2.4f, 1.2f}, {0.06f, 1.8f, 0.08f}, frame);
    Piece("WindowBarH", nullptr, {6.72f, 2.4f, 1.2f}, {0.06f, 0.08f, 2.4f}, frame);
    Piece("Sill", nullptr, {6.7f, 1.38f, 1.2f}, {0.3f, 0.08f, 2.8f}, frame);
    const ko::Color pictures[] = {ko::Color::Hex(0xFF5A5F), ko::Color::Hex(0x2E8BFF),
                                  ko::Color::Hex(0xFFD23F)};
    for (int i = 0; i < 3; ++i) {
        float x = -1.6f + 2.2f * static_cast<float>(i);
        Piece("PictureFrame", nullptr, {x, 2.6f + 0.25f * static_cast<float>(i % 2), 6.82f},
              {1.1f, 0.8f, 0.06f}, frame);
        Piece("Picture", nullptr, {x, 2.6f + 0.25f * static_cast<float>(i % 2), 6.78f}, {0.9f, 0.6f, 0.04f},
              Mat("Picture" + std::to_string(i), pictures[i]));
    }
    Piece("Shelf", nullptr, {4.2f, 1.7f, 6.75f}, {2.2f, 0.08f, 0.35f}, frame);
    for (int i = 0; i < 6; ++i)
        Piece("Book", nullptr, {3.4f + 0.26f * static_cast<float>(i), 1.74f + 0.17f, 6.75f},
              {0.18f, 0.34f + 0.05f * static_cast<float>(i % 3), 0.28f},
              Mat("Book" + std::to_string(i % 3), pictures[i % 3]));
    ko::MaterialPtr pot = Mat("Pot", ko::Color::Hex(0xD9734E));
    ko::MaterialPtr leaves = Mat("Leaves", ko::Color::Hex(0x4FAF5B));
    for (ko::Vector3 at : {ko::Vector3{6.2f, kFloorTop, 3.3f}, ko::Vector3{2.4f, kFloorTop, 6.3f}}) {
        ko::GameObject& p = ko::GameObject::Create("Plant");
        p.transform().SetPosition(at);
        ko::GameObject& pp = ko::GameObject::Create("Pot", &p.transform());
        pp.transform().SetLocalPosition({0, 0.3f, 0});
        ko::AddMeshRenderer(pp, ko::primitives::Cylinder(0.3f, 0.6f, 10), pot);
        ko::GameObject& l = ko::GameObject::Create("Leaves", &p.transform());
        l.transform().SetLocalPosition({0, 1.0f, 0});
        l.transform().SetLocalScale({1, 1.3f, 1});
        ko::AddMeshRenderer(l, ko::primitives::Sphere(0.55f, 10, 7), leaves);
    }
    // The back wall and a low bench, so the room has an end.
    Piece("Wall", nullptr, {0, 2.5f, 7.0f}, {14, 5, 0.3f}, wallMat);
    Piece("Skirting", nullptr, {0, kFloorTop + 0.15f, 6.8f}, {14, 0.3f, 0.12f}, Mat("Skirting", kPlankB));
    Piece("Bench", nullptr, {-3.5f, kFloorTop + 0.45f, 5.6f}, {3.0f, 0.12f, 0.8f}, Mat("Bench", kPlankB));
    Piece("BenchLegL", nullptr, {-4.8f, kFloorTop + 0.2f, 5.6f}, {0.15f, 0.4f, 0.7f}, Mat("Bench", kPlankB));
    Piece("BenchLegR", nullptr, {-2.2f, kFloorTop + 0.2f, 5.6f}, {0.15f, 0.4f, 0.7f}, Mat("Bench", kPlankB));

    // The floor trigger: the top of the opponent's card, where the thrown card strikes.
    ko::GameObject& strike = ko::GameObject::Create("CardGameFloor");
    strike.tag = CardGameBagLogic::kFloorTag;
    strike.transform().SetPosition({0, kFloorTop + 0.13f, 0});
    strike.AddComponent<ko::BoxCollider>(ko::Vector3{4, 0.26f, 4}).isTrigger = true;
}

// The opponent's card on the floor, with its answers to a throw.
CardGameBagLogic& LyingCard(ko::Vector3 at) {
    ko::GameObject& card = ko::GameObject::Create("FakePlayerBag");
    card.transform().SetPosition(at);
    ko::GameObject& model = ko::GameObject::Create("Model", &card.transform());
    CardModel(model.transform(), kRed, "RedCard");
    auto& animator = card.AddComponent<ko::Animator>(card_motions::LyingCard());
    animator.blink = false;
    animator.rig().Bind(ko::Bone::Root, model.transform());
    // Confetti in the duel's colours when it is flipped.
    auto& burst = card.AddComponent<ko::ParticleBurst>();
    burst.settings = ko::ParticleSettings::Confetti();
    burst.settings.colors = {kRed, kBlue, kTeal, ko::Color::Hex(0xFFD23F)};
    auto& logic = card.AddComponent<CardGameBagLogic>();
    logic.animator = &animator;
    return logic;
}

// The player's card: a body that falls when pushed, its model spinning in the air.
CardGameBagLogic& ThrownCard(ko::Vector3 at, ko::Transform*& model) {
    ko::GameObject& card = ko::GameObject::Create("PlayerBag");
    card.transform().SetPosition(at);
    ko::GameObject& real = ko::GameObject::Create("RealPlayerBag", &card.transform());
    real.transform().SetLocalEulerAngles({0, 90, -90});
    // Built thin along its own x, so the holder's turn lays it flat.
    ko::GameObject& flat = ko::GameObject::Create("Flat", &real.transform());
    flat.transform().SetLocalEulerAngles({0, 0, 90});
    CardModel(flat.transform(), kBlue, "BlueCard");
    model = &real.transform();
    auto& body = card.AddComponent<ko::Rigidbody>();
    body.useGravity = false;
    body.mass = 1;
    body.SetFreezeRotation(true);
    card.AddComponent<ko::BoxCollider>(ko::Vector3{kCardSize, kCardThick, kCardSize});
    card.AddComponent<ko::AudioSource>();
    auto& animator = card.AddComponent<ko::Animator>(card_motions::ThrownCard());
    animator.blink = false;
    animator.rig().Bind(ko::Bone::Root, real.transform());
    // The slam kicks dust off the boards.
    auto& dust = card.AddComponent<ko::ParticleBurst>();
    dust.settings = ko::ParticleSettings::DustPuff();
    dust.settings.emitRadius = 0.6f;
    dust.settings.colors = {ko::Color::Hex(0xF2E1C6), ko::Color::Hex(0xD9C3A0)};
    auto& logic = card.AddComponent<CardGameBagLogic>();
    logic.isPlayer = true;
    logic.animator = &animator;
    logic.rigidBody = &body;
    return logic;
}

// The thrown card's shadow, on the opponent's card below it.
void BuildShadow(ko::Transform& card) {
    ko::GameObject& holder = ko::GameObject::Create("PlayerBagShadow");
    auto& shadow = holder.AddComponent<CardShadow>();
    shadow.card = &card;
    shadow.groundY = kFloorTop + kCardThick + 0.012f;
    shadow.fullHeight = 2.0f - shadow.groundY;
    auto dark = ko::Resources::Load<ko::Material>("Material/Mode6CardGame/Shadow");
    if (!dark) {
        dark = ko::Material::Create("Material/Mode6CardGame/Shadow", ko::Color(0.05f, 0.03f, 0.02f, 0.35f));
        dark->unlit = true;
        dark->transparent = true;
        ko::Resources::Register<ko::Material>("Material/Mode6CardGame/Shadow", dark);
    }
    ko::GameObject& blob = ko::GameObject::Create("Blob", &holder.transform());
    ko::AddMeshRenderer(blob, ko::primitives::Cube({kCardSize * 0.9f, 0.004f, kCardSize * 0.9f}), dark)
        .castShadows = false;
}

// The strike's word, on the mode's canvas under the HUD's result screens, above the cards.
void BuildVerdict() {
    ko::GameObject& canvasObj = ko::GameObject::Create("CardCanvas");
    canvasObj.AddComponent<ko::Canvas>().sortingOrder = -1;
    ko::GameObject& node =
        hud_content::Widget("Verdict", canvasObj, hud_content::At({0.5f, 1}, {0, -300}, {940, 170}));
    ko::Text& word = hud_content::Label(hud_content::Widget("Word", node, hud_content::Fill()), 104);
    word.outlineWidth = 6;
    auto& verdict = canvasObj.AddComponent<CardVerdict>();
    verdict.node = &node;
    verdict.text = &word;
    node.SetActive(false);
}

std::shared_ptr<const ko::AnimatorController> DuellistController() {
    auto c = std::make_shared<ko::AnimatorController>();
    c->name = "CardDuellist";
    ko::humanoid::AddState(*c, "Idle", ko::HumanMotion::Idle);
    ko::humanoid::AddState(*c, "Win", ko::HumanMotion::Celebrate);
    return c;
}

ko::GameObject& Duellist(ko::Transform* parent, ko::Color color,
                         const std::shared_ptr<const ko::AnimatorController>& controller) {
    ko::GameObject& c = ko::GameObject::Create("CardGamePlayer", parent);
    ko::HumanoidRig::Build(c, {.color = color}, controller);
    return c;
}

ko::Transform& Point(const std::string& name, ko::Vector3 at, ko::Vector3 lookAt) {
    ko::GameObject& p = ko::GameObject::Create(name);
    p.transform().SetPosition(at);
    p.transform().SetRotation(ko::Quaternion::LookRotation(lookAt - at));
    return p.transform();
}

// A viewpoint tilted `pitch` down and turned `yaw` about the vertical.
ko::Transform& Angle(const std::string& name, ko::Vector3 at, float pitch, float yaw) {
    ko::GameObject& p = ko::GameObject::Create(name);
    p.transform().SetPosition(at);
    p.transform().SetEulerAngles({pitch, yaw, 0});
    return p.transform();
}

void BuildCardGame() {
    SetTheLook();
    BuildRoom();

    ko::GameObject& eye = ko::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    auto& camera = eye.AddComponent<ko::Camera>();
    camera.fieldOfView = 60;
    camera.farClipPlane = 80;
    auto& motion = eye.AddComponent<CameraMotionController>();

    BuildHud(GameMode::CardGame);
    scene_kit::AddMatchSimulator(GameMode::CardGame);

    ko::Transform& fakeBagPoint =
        Point("FakePlayerBagRespawnPoint", {0, kFloorTop + kCardThick / 2, 0}, {0, 0, 1});
    ko::Transform& bagPoint = Point("PlayerBagRespawnPoint", {0, 2.0f, 0}, {0, 2.0f, 1});
    CardGameBagLogic& red = LyingCard(fakeBagPoint.position());
    ko::Transform* realModel = nullptr;
    CardGameBagLogic& blue = ThrownCard(bagPoint.position(), realModel);
    BuildShadow(blue.transform());

    auto controller = DuellistController();
    ko::GameObject& opponent = Duellist(nullptr, ko::Color::Hex(0xFF6B6B), controller);
    opponent.name = "Opponent";
    opponent.transform().SetPosition({0, kFloorTop, 2.3f});
    opponent.transform().SetEulerAngles({0, 180, 0});

    ko::GameObject& obj = ko::GameObject::Create("CardGameStageManager");
    obj.SetActive(false);  // wakes with its settings in place
    auto& stage = obj.AddComponent<CardGameStageManager>();
    stage.playerRespawnPoint = &Point("PlayerRespawnPoint", {0, kFloorTop, -2.3f}, {0, kFloorTop, 0});
    stage.playerBagRespawnPoint = &bagPoint;
    stage.fakePlayerBagRespawnPoint = &fakeBagPoint;
    stage.playerBagTrans = &blue.gameObject();
    stage.realPlayerBagTrans = realModel;
    stage.fakePlayerBagTrans = &red.gameObject();
    stage.playerBagRigidbody = blue.rigidBody;
    stage.blueBagLogic = &blue;
    stage.otherPlayerObj = &opponent;
    stage.cameraMotion = &motion;
    // Side and above: the spinning card high in the picture, the red card on the rug below
    // it, both clear of the sliders' panel.
    stage.cameraGameStartPoint = &Angle("CameraGameStartPoint", {-4.6f, 2.2f, -4.6f}, 25, 45);
    stage.cameraGameStrengthPoint = &Angle("CameraGameStrengthPoint", {-3.4f, 3.0f, -3.4f}, 36, 45);
    stage.cameraGameVictoryPoint = &Point("CameraGameVictoryPoint", {1.8f, 1.9f, -5.6f}, {0, -0.5f, -2.0f});
    ko::Transform& waiting = Point("CameraWaitingPoint", {-8.0f, 3.4f, 0.4f}, {0, -0.7f, 0});
    eye.transform().SetPosition(waiting.position());
    eye.transform().SetRotation(waiting.rotation());
    obj.SetActive(true);
    BuildVerdict();
}

}  // namespace

void RegisterCardGameContent() {
    auto controller = DuellistController();
    ko::Resources::RegisterTemplate(
        CardGameStageManager::kPlayerTemplate, [controller](ko::Transform* parent) -> ko::GameObject& {
            ko::GameObject& c = Duellist(parent, kBlue, controller);
            c.tag = "Player";
            // The card in hand, held out in front.
            ko::GameObject& held = ko::GameObject::Create("HeldCard", &c.transform());
            held.transform().SetLocalPosition({0.3f, 0.9f, 0.35f});
            held.transform().SetLocalScale({0.35f, 0.35f, 0.35f});
            CardModel(held.transform(), kBlue, "BlueCard");
            auto& logic = c.AddComponent<CardGamePlayerLogic>();
            logic.bagTrans = &held;
            return c;
        });
    scene_kit::RegisterMatchScene(GameMode::CardGame, BuildCardGame);
}
