// The room and its furniture: walls and doors, the lamps, the console with its buttons and
// the start pedestal.
#include <cmath>

#include "content/hud/hud_sprites.h"
#include "modes/guess_order/guess_order_button_fx.h"
#include "modes/guess_order/guess_order_lamp.h"
#include "modes/guess_order/guess_order_parts.h"
#include "modes/guess_order/guess_order_sounds.h"
#include "platform/anim/prop_motions.h"
#include "platform/audio/generated_sounds.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/tween/tweens.h"

namespace guess_order_content {

namespace {

constexpr float kPi = 3.14159265f;

// Position and angles are relative to the parent, so a piece follows the hinge, cap or light it
// hangs on. Colliders are not its business: the builders below add them to the objects that take
// taps.
ko::GameObject& Piece(const std::string& name, ko::Transform* parent, ko::Vector3 localPosition,
                      ko::MeshPtr mesh, const ko::MaterialPtr& material, ko::Vector3 euler = {}) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetLocalPosition(localPosition);
    obj.transform().SetLocalEulerAngles(euler);
    ko::AddMeshRenderer(obj, std::move(mesh), material);
    return obj;
}

// Multiplies the colour channels and leaves alpha alone, so a darkened lamp colour keeps its
// opacity: (1, 0.5, 0) at 0.32 gives (0.32, 0.16, 0).
ko::Color Scaled(ko::Color c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a};
}

// A door leaf that turns about its hinge: the object sits on the hinge, the panel beside it.
ko::Animator* DoorLeaf(const std::string& name, ko::Transform* parent, float hingeX, float side) {
    // Two leaves of this size fill the doorway, 3 wide and 3.4 high. BuildRoom repeats the numbers
    // as doorHalf and doorTop, so change them together.
    constexpr float width = 1.5f, height = 3.4f;
    ko::GameObject& hinge = ko::GameObject::Create(name, parent);
    hinge.transform().SetLocalPosition({hingeX, 0, kWallZ - 0.05f});
    auto door = SharedMaterial("Material/Mode8GuessOrder/Door", kTrim);
    auto trim = SharedMaterial("Material/Mode8GuessOrder/DoorTrim", kTrimSecond);
    // side is 1 for a leaf that reaches toward +x from its hinge and -1 for the other. The left
    // hinge at x -1.5 puts its panel's centre at -0.75, so the panel spans -1.5 to 0 and meets the
    // right one in the middle.
    Piece("Panel", &hinge.transform(), {side * width / 2, height / 2, 0},
          ko::primitives::Cube({width, height, 0.16f}), door);
    // A lit inset and a handle, so the leaves read as doors in the dark.
    Piece("Inset", &hinge.transform(), {side * width / 2, height / 2, -0.09f},
          ko::primitives::Cube({width * 0.6f, height * 0.72f, 0.03f}), trim);
    // Near the free edge: 1.28 from the hinge on a leaf 1.5 wide.
    Piece("Handle", &hinge.transform(), {side * (width - 0.22f), 1.55f, -0.14f},
          ko::primitives::Cylinder(0.05f, 0.5f, 8), trim);

    auto controller = std::make_shared<ko::AnimatorController>();
    controller->name = "Door";
    controller->AddState("Closed", nullptr);
    // The angle mirrors with side, -105 degrees for the left leaf and 105 for the right, so both
    // swing to the same side of the wall. Going past 90 takes them clear of the opening. The 1.1
    // seconds are given to the motion and to the state; keep them equal.
    controller->AddState(GuessOrderStageManager::kDoorState, ko::props::SwingTo({0, -side * 105.0f, 0}, 1.1f),
                         1.1f);
    auto& animator = hinge.AddComponent<ko::Animator>(controller);
    // Root is the hinge object, not the panel, so the inset and the handle turn with the leaf.
    animator.rig().Bind(ko::Bone::Root, hinge.transform());
    return &animator;
}

}  // namespace

// Lamps, badges and button caps all take their colour from here, which keeps a lamp and its button
// matched.
ko::Color LampColor(int index) {
    return hud_content::GuessLightColor(index);
}

std::vector<ko::Vector2> SymbolOutline(int index, float size) {
    std::vector<ko::Vector2> outline;
    float r = size / 2;
    switch (index) {
        case 0:  // a disc
            for (int i = 0; i < 20; ++i) {
                float a = 2 * kPi * static_cast<float>(i) / 20.0f;
                outline.emplace_back(std::cos(a) * r * 0.85f, std::sin(a) * r * 0.85f);
            }
            break;
        case 1:  // a triangle, point up
            for (int i = 0; i < 3; ++i) {
                float a = kPi / 2 + 2 * kPi * static_cast<float>(i) / 3.0f;
                // The corners lie at r and -r / 2, which looks too high, so the whole triangle
                // drops a little: at size 1 it spans y -0.31 to 0.44 instead of -0.25 to 0.5.
                outline.emplace_back(std::cos(a) * r, std::sin(a) * r - r * 0.12f);
            }
            break;
        default:  // a square
            outline = {{-r * 0.75f, -r * 0.75f},
                       {r * 0.75f, -r * 0.75f},
                       {r * 0.75f, r * 0.75f},
                       {-r * 0.75f, r * 0.75f}};
            break;
    }
    return outline;
}

// Only the two door animators are handed back, for the stage to open; the rest stays in the scene
// under the Room object.
Room BuildRoom() {
    Room room;
    ko::GameObject& root = ko::GameObject::Create("Room");
    ko::Transform* at = &root.transform();
    auto floor = SharedMaterial("Material/Mode8GuessOrder/Floor", kFloor);
    auto wall = SharedMaterial("Material/Mode8GuessOrder/Wall", kWall);
    auto trim = SharedMaterial("Material/Mode8GuessOrder/Trim", kTrim);
    auto beyond = SharedMaterial("Material/Mode8GuessOrder/Beyond", ko::Color::Hex(0xFFF4D6), true);

    // The top of the floor is at y 0, the height everything else is measured from. Centred at z 3
    // and 26 long, it runs from -10 to 16, past the far wall at 12.
    ko::GameObject& ground = Piece("Floor", at, {0, -0.05f, 3}, ko::primitives::Cube({16, 0.1f, 26}), floor);
    ground.GetComponent<ko::MeshRenderer>()->castShadows = false;
    // Tiles in two shades round the console, where the camera looks down.
    auto tile = SharedMaterial("Material/Mode8GuessOrder/Tile", ko::Color::Hex(0x2A2545));
    // A checkerboard: cells with an even sum get a tile and the floor shows through the others, 49
    // tiles in 99 cells. A negative odd sum leaves -1 in C++, so comparing with 0 works on both
    // sides of the origin. The lift of 0.003 keeps the tiles from flickering against the floor,
    // and the runway at 0.005 clears them where it crosses, from z 2.5 to 5.4.
    for (int ix = -5; ix <= 5; ++ix)
        for (int iz = -4; iz <= 4; ++iz)
            if ((ix + iz) % 2 == 0)
                Piece("Tile", at, {static_cast<float>(ix) * 1.2f, 0.003f, static_cast<float>(iz) * 1.2f},
                      ko::primitives::Plane(1.2f, 1.2f, 1), tile);
    // A strip of light along the floor from the console to the doors: the way out.
    Piece("Runway", at, {0, 0.005f, 7.2f}, ko::primitives::Plane(3.0f, 9.4f, 1),
          SharedMaterial("Material/Mode8GuessOrder/Runway", Scaled(kTrim, 0.45f)));

    // The far wall in three parts round the doorway (3 wide, 3.4 high), and its two sides.
    constexpr float doorHalf = 1.5f, doorTop = 3.4f, wallTop = 9.0f;
    // Each side part reaches from x 1.5, the edge of the doorway, to 8, the middle of the side
    // wall. The depth of 0.4 round kWallZ + 0.2 puts the front faces exactly at kWallZ.
    Piece("WallLeft", at, {-4.75f, wallTop / 2, kWallZ + 0.2f}, ko::primitives::Cube({6.5f, wallTop, 0.4f}),
          wall);
    Piece("WallRight", at, {4.75f, wallTop / 2, kWallZ + 0.2f}, ko::primitives::Cube({6.5f, wallTop, 0.4f}),
          wall);
    // Fills the gap above the doors, from 3.4 to 9: 5.6 high round a centre at 6.2.
    Piece("WallTop", at, {0, (doorTop + wallTop) / 2, kWallZ + 0.2f},
          ko::primitives::Cube({2 * doorHalf, wallTop - doorTop, 0.4f}), wall);
    for (float side : {-1.0f, 1.0f})
        Piece("SideWall", at, {side * 8.0f, wallTop / 2, 3}, ko::primitives::Cube({0.4f, wallTop, 26}), wall);
    // The door frame and the light beyond it, seen once the doors open.
    Piece("FrameTop", at, {0, doorTop + 0.1f, kWallZ - 0.05f},
          ko::primitives::Cube({2 * doorHalf + 0.4f, 0.2f, 0.3f}), trim);
    // The posts stand outside the opening, covering 1.5 to 1.7 on each side, so they end flush
    // with the top beam, which is 3.4 wide.
    for (float side : {-1.0f, 1.0f})
        Piece("FrameSide", at, {side * (doorHalf + 0.1f), doorTop / 2, kWallZ - 0.05f},
              ko::primitives::Cube({0.2f, doorTop, 0.3f}), trim);
    // Sits behind the wall, whose back is at kWallZ + 0.4, and has the size of the opening.
    Piece("Beyond", at, {0, doorTop / 2, kWallZ + 0.6f}, ko::primitives::Cube({2 * doorHalf, doorTop, 0.1f}),
          beyond);

    DoorRumble();  // made now, played when they open
    room.doors[0] = DoorLeaf("DoorLeft", at, -doorHalf, 1.0f);
    room.doors[1] = DoorLeaf("DoorRight", at, doorHalf, -1.0f);
    return room;
}

// Each lamp is a dim body that stays visible, with a Light child that the stage switches on. The
// bright parts, the sound and GuessOrderLamp all hang on that child, because its activation is
// what runs OnEnable and so makes the flash.
std::array<ko::GameObject*, 3> BuildLamps() {
    std::array<ko::GameObject*, 3> lights{};
    auto metal = SharedMaterial("Material/Mode8GuessOrder/Metal", kMetal);
    auto halo = ko::Material::Create("Material/Mode8GuessOrder/Halo", ko::Color(1, 1, 1, 0.22f));
    halo->transparent = true;
    halo->unlit = true;
    for (int k = 0; k < 3; ++k) {
        ko::Color color = LampColor(k);
        ko::GameObject& lamp = ko::GameObject::Create("Lamp" + std::to_string(k + 1));
        // Indices 0, 1 and 2 stand at x -2.7, 0 and 2.7. The buttons use the same k - 1 step, so
        // both rows read in the same order from left to right.
        lamp.transform().SetPosition(
            {(static_cast<float>(k) - 1) * kLampSpacing, kLampHeight, kWallZ - 0.1f});
        ko::Transform* at = &lamp.transform();
        // Faces toward -z, where the camera is: cylinders lie along y, so they are tipped over.
        const ko::Vector3 facing{90, 0, 0};
        Piece("Housing", at, {0, 0, 0}, ko::primitives::Cylinder(1.15f, 0.3f, 28), metal, facing);
        auto dim =
            SharedMaterial("Material/Mode8GuessOrder/LampDim" + std::to_string(k), Scaled(color, 0.32f));
        // The layers step toward the camera, which is toward smaller z: the housing's front is at
        // -0.15 and the glass's at -0.25.
        Piece("Glass", at, {0, 0, -0.1f}, ko::primitives::Cylinder(0.95f, 0.3f, 28), dim, facing);
        auto symbolDim =
            SharedMaterial("Material/Mode8GuessOrder/SymbolDim" + std::to_string(k), Scaled(color, 0.55f));
        Piece("Symbol", at, {0, 0, -0.28f}, ko::primitives::ExtrudedOutline(SymbolOutline(k, 0.95f), 0.06f),
              symbolDim);

        // The light: a bright face, a bright symbol on it and a halo round it.
        ko::GameObject& light = ko::GameObject::Create("Light", at);
        // Switched off before GuessOrderLamp is added, so that OnEnable does not run while its
        // halo and sound are still unset and no flash is counted during building.
        light.SetActive(false);  // off until the stage flashes it
        auto lit = SharedMaterial("Material/Mode8GuessOrder/LampLit" + std::to_string(k), color, true);
        auto litSymbol = SharedMaterial("Material/Mode8GuessOrder/SymbolLit", ko::Color::Hex(0xFFFFFF), true);
        // The lit face has its front at -0.28 and a radius of 0.98, a little nearer and wider than
        // the glass, so it covers the dim one completely. The lit symbol repeats the dim outline
        // 0.03 nearer for the same reason.
        Piece("Face", &light.transform(), {0, 0, -0.12f}, ko::primitives::Cylinder(0.98f, 0.32f, 28), lit,
              facing);
        Piece("Symbol", &light.transform(), {0, 0, -0.31f},
              ko::primitives::ExtrudedOutline(SymbolOutline(k, 0.95f), 0.06f), litSymbol);
        ko::GameObject& glow = ko::GameObject::Create("Halo", &light.transform());
        glow.transform().SetLocalPosition({0, 0, -0.05f});
        // A copy for each lamp, because the colour is written into it: on one shared material all
        // three halos would end up with the last lamp's tint.
        auto haloTint = halo->Clone();
        haloTint->color = color.WithAlpha(0.28f);
        // The radius of 1.5 leaves a ring of 0.35 showing round the housing; the middle is hidden,
        // as the disc lies behind the housing's front.
        ko::MeshRenderer& glowRenderer =
            ko::AddMeshRenderer(glow, ko::primitives::Cylinder(1.5f, 0.02f, 32), haloTint);
        glow.transform().SetLocalEulerAngles(facing);
        glowRenderer.castShadows = false;
        glowRenderer.receiveShadows = false;

        auto& audio = light.AddComponent<ko::AudioSource>();
        audio.volume = 0.8f;
        auto& flash = light.AddComponent<GuessOrderLamp>();
        // OnEnable scales this transform from 0.55 to 1, so the halo's full size has to come from
        // the mesh and not from a scale set here.
        flash.halo = &glow.transform();
        flash.audioSource = &audio;
        flash.tone = LampTone(k);
        // Slot k holds light k; BuildScene passes the slots on as lightObj1, lightObj2 and
        // lightObj3.
        lights[static_cast<size_t>(k)] = &light;
    }
    return lights;
}

// A button is two nested objects. The outer one carries the sound and GuessOrderButtonFx, whose
// shake writes its local position; the Cap inside carries the tag, the collider and the animator,
// whose press moves the cap alone. Keeping them apart lets a shake and a press run together
// without overwriting each other.
void BuildConsole(GuessOrderStageManager& stage) {
    ko::GameObject& console = ko::GameObject::Create("Console");
    console.transform().SetPosition({0, 0, kConsoleZ});
    ko::Transform* at = &console.transform();
    auto body = SharedMaterial("Material/Mode8GuessOrder/Console", kMetal);
    auto trim = SharedMaterial("Material/Mode8GuessOrder/Trim", kTrim);
    auto ring = SharedMaterial("Material/Mode8GuessOrder/ButtonRing", ko::Color::Hex(0x17152A));
    Piece("Desk", at, {0, kConsoleTop / 2, 0}, ko::primitives::Cube({4.6f, kConsoleTop, 1.5f}), body);
    // The desk's front face is at z -0.75, so the edge and the badges below, centred at -0.76,
    // stand out of it slightly.
    Piece("Edge", at, {0, kConsoleTop - 0.06f, -0.76f}, ko::primitives::Cube({4.7f, 0.12f, 0.06f}), trim);
    // Under each button, on the console's face, its lamp in small: colour and symbol again.
    for (int k = 0; k < 3; ++k) {
        float x = (static_cast<float>(k) - 1) * kButtonSpacing;
        auto dim = SharedMaterial("Material/Mode8GuessOrder/LampDim" + std::to_string(k),
                                  Scaled(LampColor(k), 0.32f));
        Piece("Badge", at, {x, 0.45f, -0.76f}, ko::primitives::Cylinder(0.26f, 0.04f, 18), dim, {90, 0, 0});
        Piece("BadgeSymbol", at, {x, 0.45f, -0.79f},
              ko::primitives::ExtrudedOutline(SymbolOutline(k, 0.28f), 0.02f),
              SharedMaterial("Material/Mode8GuessOrder/SymbolDim" + std::to_string(k),
                             Scaled(LampColor(k), 0.75f)));
    }

    // One buzz and one wrong material serve all three buttons.
    auto buzz = WrongBuzz();
    auto wrong = SharedMaterial("Material/Mode8GuessOrder/Wrong", ko::Color::Hex(0xFF2D3A), true);
    for (int k = 0; k < 3; ++k) {
        ko::Color color = LampColor(k);
        ko::GameObject& button = ko::GameObject::Create("Button" + std::to_string(k + 1), at);
        button.transform().SetLocalPosition({(static_cast<float>(k) - 1) * kButtonSpacing, kConsoleTop, 0});
        Piece("Ring", &button.transform(), {0, 0.05f, 0}, ko::primitives::Cylinder(0.56f, 0.1f, 24), ring);

        ko::GameObject& cap = ko::GameObject::Create("Cap", &button.transform());
        // Tags and object names count from 1 while k counts from 0, so light index 2 belongs to
        // GuessOrderButton3.
        cap.tag = "GuessOrderButton" + std::to_string(k + 1);
        // The cap spans 0.08 to 0.28 above the desk and the ring ends at 0.1. A press lowers it by
        // 0.12, to a top at 0.16, so it still stands out of the ring when fully down.
        cap.transform().SetLocalPosition({0, 0.18f, 0});
        auto rest = SharedMaterial("Material/Mode8GuessOrder/Cap" + std::to_string(k), Scaled(color, 0.8f));
        auto lit = SharedMaterial("Material/Mode8GuessOrder/LampLit" + std::to_string(k), color, true);
        ko::GameObject& face =
            Piece("Face", &cap.transform(), {}, ko::primitives::Cylinder(0.46f, 0.2f, 24), rest);
        // Outlines are drawn in the xy plane, so this one is tipped to lie flat, just above the
        // face's top at 0.1.
        Piece("Symbol", &cap.transform(), {0, 0.11f, 0},
              ko::primitives::ExtrudedOutline(SymbolOutline(k, 0.52f), 0.04f),
              SharedMaterial("Material/Mode8GuessOrder/SymbolLit", ko::Color::Hex(0xFFFFFF), true),
              {90, 0, 0});
        // Wider than the cap's 0.92, so a near miss still counts, yet at a spacing of 1.3
        // neighbouring boxes stay 0.3 apart. GuessOrderAutoplay aims 0.1 below the top of this
        // box, which is the top of the face.
        cap.AddComponent<ko::BoxCollider>(ko::Vector3(1.0f, 0.4f, 1.0f));

        auto controller = std::make_shared<ko::AnimatorController>();
        controller->name = "AnswerButton";
        controller->AddState("Idle", nullptr);
        controller->AddState(GuessOrderStageManager::kButtonState, ko::props::Press({0, -0.12f, 0}, 0.22f),
                             0.22f);
        // Goes back to Idle by itself once the press has played to its end, without a blend.
        controller->AddTransition(GuessOrderStageManager::kButtonState, "Idle").ExitTime(1).Duration(0);
        auto& animator = cap.AddComponent<ko::Animator>(controller);
        animator.rig().Bind(ko::Bone::Root, cap.transform());

        auto& audio = button.AddComponent<ko::AudioSource>();
        audio.volume = 0.8f;
        auto& fx = button.AddComponent<GuessOrderButtonFx>();
        // Only the face changes material, so the white symbol stays readable on a lit or a wrong
        // cap.
        fx.cap = face.GetComponent<ko::MeshRenderer>();
        fx.restMaterial = rest;
        fx.litMaterial = lit;
        fx.wrongMaterial = wrong;
        fx.audioSource = &audio;
        fx.tone = LampTone(k);
        fx.buzz = buzz;
        stage.buttonFx[static_cast<size_t>(k)] = &fx;
        (k == 0 ? stage.buttonAnimator1 : k == 1 ? stage.buttonAnimator2 : stage.buttonAnimator3) = &animator;
    }
}

// The button and its sign are separate objects, both handed to the stage. GuessOrderPrompt and
// GuessOrderAutoplay take startObj1 being active as the sign that a round can be started, so the
// tag and the collider belong on that one.
void BuildStart(GuessOrderStageManager& stage) {
    auto gold = SharedMaterial("Material/Mode8GuessOrder/Start", kStartGreen);
    auto white = SharedMaterial("Material/Mode8GuessOrder/SymbolLit", ko::Color::Hex(0xFFFFFF), true);
    auto stand = SharedMaterial("Material/Mode8GuessOrder/Console", kMetal);

    ko::GameObject& start = ko::GameObject::Create("StartButton");
    start.tag = "GuessOrderStart";
    start.transform().SetPosition({0, 0, kStartZ});
    Piece("Pedestal", &start.transform(), {0, 0.45f, 0}, ko::primitives::Cylinder(0.42f, 0.9f, 20), stand);
    Piece("Cap", &start.transform(), {0, 0.98f, 0}, ko::primitives::Cylinder(0.5f, 0.18f, 24), gold);
    // A play sign on the cap: the triangle pointing away, toward the lamps.
    const std::vector<ko::Vector2> play = {{-0.2f, -0.17f}, {0.2f, 0.0f}, {-0.2f, 0.17f}};
    Piece("Play", &start.transform(), {0, 1.08f, 0}, ko::primitives::ExtrudedOutline(play, 0.03f), white,
          {90, -90, 0});
    // One box from the floor to 1.2 takes in both the pedestal and the cap, so a tap on either
    // counts.
    auto& collider = start.AddComponent<ko::BoxCollider>(ko::Vector3(1.1f, 1.2f, 1.1f));
    collider.center = {0, 0.6f, 0};

    // Its companion: an arrow over it that bobs, so the eye finds the button.
    ko::GameObject& sign = ko::GameObject::Create("StartSign");
    sign.transform().SetPosition({0, 1.55f, kStartZ + 0.2f});
    ko::GameObject& arrow =
        Piece("Arrow", &sign.transform(), {}, ko::primitives::Cone(0.24f, 0.4f, 12), gold, {180, 0, 0});
    // The arrow moves within the sign, between 0 and 0.22 above it, 0.45 seconds each way. A loop
    // count of -1 repeats it without end.
    ko::tween::LocalMove(arrow.transform(), {0, 0.22f, 0}, 0.45f)
        .SetEase(ko::Ease::OutQuad)
        .SetLoops(-1, ko::LoopType::Yoyo);

    stage.startObj1 = &start;
    stage.startObj2 = &sign;
}

}  // namespace guess_order_content
