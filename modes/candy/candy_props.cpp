// The candy room: four tables under curtains on a rug, the camera poses over them, and the
// stage that shows once a table opens: the cloth, the tin plate, the candy box, the needle with
// its tip rings and its sugar dust.
#include <cmath>
#include <string>

#include "modes/candy/candy_parts.h"
#include "modes/candy/path_node_logic.h"
#include "modes/candy/table_manager.h"
#include "modes/scene_kit/flat_ring.h"
#include "platform/input/drag_translate.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"

namespace candy_content {

namespace {

// A null parent makes a root object, as for the floor. The shadows flag controls casting only;
// receiving is set on the material, as BuildStage does for the cloth.
ko::GameObject& Shape(const std::string& name, ko::Transform* parent, ko::Vector3 localPosition,
                      const ko::MeshPtr& mesh, const ko::MaterialPtr& material, bool shadows = true) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetLocalPosition(localPosition);
    ko::MeshRenderer& r = ko::AddMeshRenderer(obj, mesh, material);
    r.castShadows = shadows;
    return obj;
}

// A quad in the xz plane whose picture repeats `tiles` times each way.
ko::MeshPtr TiledQuad(float size, float tiles, const std::string& name) {
    ko::MeshBuilder b;
    float h = size / 2;
    // The corners run clockwise seen from above, which faces up in the left-handed frame. Texture
    // coordinates go past 1, so the picture must wrap: the floor's 14 units with 10 tiles make one
    // repeat 1.4 units wide.
    b.AddQuad({-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 0}, {0, tiles}, {tiles, tiles}, {tiles, 0});
    return b.Build(name);
}

const ko::Color kCurtainColors[4] = {ko::Color::Hex(0xFF6FA8), ko::Color::Hex(0x4FC3A1),
                                     ko::Color::Hex(0x5AA7FF), ko::Color::Hex(0xFFC145)};

// A round cloth cover, a bell of fabric with a knob, over one candy.
ko::GameObject& Curtain(int n, ko::Transform* parent, ko::Vector3 at) {
    // n must be 1 to 4, since it indexes kCurtainColors as n - 1. It also goes into the object's
    // name, its material path and its tag.
    ko::GameObject& obj = ko::GameObject::Create("Curtain" + std::to_string(n), parent);
    obj.transform().SetLocalPosition(at);
    auto cloth = SharedMaterial("Material/Mode1Candy/Curtain" + std::to_string(n), kCurtainColors[n - 1]);
    auto trim = SharedMaterial("Material/Mode1Candy/Trim", ko::Color::Hex(0xFFF1D6));
    Shape("Skirt", &obj.transform(), {0, 0.06f, 0}, ko::primitives::Cylinder(0.19f, 0.12f, 20), cloth);
    ko::GameObject& dome =
        Shape("Dome", &obj.transform(), {0, 0.12f, 0}, ko::primitives::Sphere(0.19f, 20, 8), cloth);
    // The sphere is centred on the skirt's top at 0.12 and squashed to a half-height of about
    // 0.105, so the dome ends near 0.225, and the knob, starting at 0.205, sinks into it without a
    // gap.
    dome.transform().SetLocalScale({1, 0.55f, 1});
    Shape("Hem", &obj.transform(), {0, 0.012f, 0}, ko::primitives::Cylinder(0.198f, 0.024f, 20), trim);
    Shape("Knob", &obj.transform(), {0, 0.24f, 0}, ko::primitives::Sphere(0.035f, 10, 6), trim);
    // The tap target: the whole cover.
    auto& box = obj.AddComponent<ko::BoxCollider>(ko::Vector3(0.4f, 0.28f, 0.4f));
    // The box is 0.28 tall and centred at 0.14, so it runs from the table top to just above the
    // knob, whose top is at 0.275. Its 0.4 width covers the hem's 0.396.
    box.center = {0, 0.14f, 0};
    // The tag carries the candy's number, so a hit on the collider tells which cover was tapped.
    obj.tag = "CandyStageCandy" + std::to_string(n);
    return obj;
}

ko::GameObject& Table(int n, ko::Transform* parent, ko::Vector3 at) {
    ko::GameObject& obj = ko::GameObject::Create("Table" + std::to_string(n), parent);
    obj.transform().SetLocalPosition(at);
    auto wood = SharedMaterial("Mode/table/Table01", ko::Color::Hex(0xB97A4A));
    auto legs = SharedMaterial("Material/Mode1Candy/TableLegs", ko::Color::Hex(0x5B3A26));
    // The centre lies half the board's thickness below kTableTop, which puts the upper surface
    // exactly at 0.88, where the curtain is set down.
    ko::GameObject& top = Shape("Top", &obj.transform(), {0, kTableTop - 0.025f, 0},
                                ko::primitives::Cube({0.5f, 0.05f, 0.5f}), wood);
    top.AddComponent<ko::BoxCollider>(ko::Vector3(0.5f, 0.05f, 0.5f));
    // The legs are 0.83 tall and centred at 0.415, so they reach from the floor to the underside
    // of the top.
    for (float x : {-0.2f, 0.2f})
        for (float z : {-0.2f, 0.2f})
            Shape("Leg", &obj.transform(), {x, (kTableTop - 0.05f) / 2, z},
                  ko::primitives::Cube({0.05f, kTableTop - 0.05f, 0.05f}), legs);
    auto& manager = obj.AddComponent<TableManager>();
    // Only the top's renderer is handed over, so the manager has no reference to the legs.
    manager.meshRenderer = top.GetComponent<ko::MeshRenderer>();
    return obj;
}

}  // namespace

Room BuildRoom() {
    Room room;
    // The floor and a rug, out of the close views but under the overview.
    ko::GameObject& floor =
        Shape("Floor", nullptr, {0, -0.01f, 0}, TiledQuad(14, 10, "Mesh/Mode1Candy/Floor"),
              SharedMaterial("Material/Mode1Candy/Floor", ko::Color::Hex(0x6B4A3A)), false);
    floor.tag = "Floor";
    // The collider is 0.02 thick around y -0.01, which puts its upper face at exactly 0.
    floor.AddComponent<ko::BoxCollider>(ko::Vector3(14, 0.02f, 14));
    auto rugMat = SharedMaterial("Material/Mode1Candy/Rug", ko::Color::Hex(0x3A2A4A));
    // The rug's top is at 0.004 and the rim's at 0.002. The rim is 0.08 wider, so it shows as a
    // border, and the height difference keeps the two surfaces from flickering.
    Shape("Rug", nullptr, {0, 0.002f, 0}, ko::primitives::Cylinder(1.25f, 0.004f, 32), rugMat, false);
    Shape("RugRim", nullptr, {0, 0.001f, 0}, ko::primitives::Cylinder(1.33f, 0.002f, 32),
          SharedMaterial("Material/Mode1Candy/RugRim", kPink), false);

    ko::GameObject& tables = ko::GameObject::Create("CandyTables");
    room.tablesRoot = &tables;
    const float s = kTableSpacing / 2;
    // Far left, far right, near left, near right as seen from the overview at negative z. With
    // 0.58 between centres, the 0.5 wide tops leave gaps of 0.08.
    const ko::Vector3 spots[4] = {{-s, 0, s}, {s, 0, s}, {-s, 0, -s}, {s, 0, -s}};
    for (int i = 0; i < 4; ++i) {
        // Table, curtain and pose with the same index belong together; BuildCandy passes them on
        // in this order.
        room.tables[i] = &Table(i + 1, &tables.transform(), spots[i]);
        // The curtain is a sibling of its table, not a child: moving the table alone leaves the
        // cover where it is, while moving CandyTables takes both.
        room.curtains[i] = &Curtain(i + 1, &tables.transform(), spots[i] + ko::Vector3(0, kTableTop, 0));
        // Straight down over the candy, as high above it as the close camera will be.
        ko::GameObject& pose = ko::GameObject::Create("CakeCameraPos" + std::to_string(i + 1));
        // 0.88 + 0.492 + 0.008 puts the pose at 1.38, half a unit above the table top. The poses
        // have no parent, so moving CandyTables does not shift them.
        pose.transform().SetPosition(spots[i] +
                                     ko::Vector3(0, kTableTop + (1.692f - kPlatePosition.y) + 0.008f, 0));
        pose.transform().SetEulerAngles({90, 0, 0});
        room.cameraPoses[i] = &pose;
    }
    ko::GameObject& overview = ko::GameObject::Create("StartGamePoint");
    overview.transform().SetPosition({0, 3.45f, -0.95f});
    // At this tilt the view line reaches table height near z 0.19, a little beyond the middle of
    // the four tables.
    overview.transform().SetEulerAngles({66, 0, 0});
    room.overview = &overview;
    return room;
}

Stage BuildStage() {
    Stage stage;
    ko::GameObject& root = ko::GameObject::Create("StageRoot");
    stage.root = &root;
    ko::GameObject& background = ko::GameObject::Create("BackGround", &root.transform());
    // The cloth lies at 1.194, below the plate's underside at 1.196, so the two surfaces never
    // share a plane.
    background.transform().SetPosition({0, kPlatePosition.y - 0.006f, 0});
    auto cloth = SharedMaterial("Material/Mode1Candy/Cloth", ko::Color::Hex(0x402A3A));
    cloth->receiveShadows = true;
    stage.cloth = &Shape("Cloth", &background.transform(), {0, 0, 0},
                         TiledQuad(3.0f, 14, "Mesh/Mode1Candy/Cloth"), cloth, false);
    // The tin plate the candy lies on.
    ko::GameObject& plate =
        Shape("CircleBackground", &root.transform(), {}, ko::primitives::Cylinder(0.15f, 0.004f, 40),
              SharedMaterial("Material/Mode1Candy/Plate", ko::Color::Hex(0xD9DDE3)), false);
    // The disc is 0.004 thick and its origin is in the middle; lowering it by 0.002 brings its top
    // to kPlatePosition, at 1.2.
    plate.transform().SetPosition(kPlatePosition - ko::Vector3(0, 0.002f, 0));
    plate.AddComponent<ko::BoxCollider>(ko::Vector3(0.3f, 0.004f, 0.3f));
    Shape("PlateRim", &plate.transform(), {0, 0.001f, 0},
          scene_kit::FlatRing(0.138f, 0.15f, 40, "Mesh/Mode1Candy/PlateRim"),
          SharedMaterial("Material/Mode1Candy/PlateRim", ko::Color::Hex(0xB9C0CA)), false);
    // The candy's reference point is the plate's top.
    ko::GameObject& surface = ko::GameObject::Create("CandySpawn", &root.transform());
    // A separate marker is needed because the disc's own origin lies 0.002 below the surface the
    // candy rests on.
    surface.transform().SetPosition(kPlatePosition);
    stage.plate = &surface;

    // The tin the candies came in, open beside the plate.
    ko::GameObject& box = ko::GameObject::Create("CandyBox");
    // Far enough out that the tin, 0.13 in radius, clears the plate by about 0.3.
    box.transform().SetPosition({0.5f, kPlatePosition.y, 0.3f});
    box.transform().SetEulerAngles({0, 20, 0});
    auto tin = SharedMaterial("Material/Mode1Candy/Tin", kPink);
    auto tinInside = SharedMaterial("Material/Mode1Candy/TinInside", ko::Color::Hex(0xFFE3EE));
    Shape("Tin", &box.transform(), {0, 0.02f, 0}, ko::primitives::Cylinder(0.13f, 0.04f, 28), tin);
    // The disc spans 0.040 to 0.041, just above the tin's solid top, so it reads as an opening
    // without any hole being cut.
    Shape("Inside", &box.transform(), {0, 0.0405f, 0}, ko::primitives::Cylinder(0.118f, 0.001f, 28),
          tinInside, false);
    for (int i = 0; i < 3; ++i) {
        // 2.1 radians is about 120 degrees, which spreads the three candies evenly. Their centres
        // are about 0.087 apart, less than their 0.1 diameter, so each next one is raised by 0.004
        // and tilted differently to rest on the others.
        float a = 2.1f * static_cast<float>(i);
        ko::GameObject& spare =
            Shape("Spare", &box.transform(), {0.05f * std::cos(a), 0.045f + 0.004f * i, 0.05f * std::sin(a)},
                  ko::primitives::Cylinder(0.05f, 0.008f, 20),
                  SharedMaterial("Material/Mode1Candy/Spare", kCaramel));
        spare.transform().SetLocalEulerAngles({static_cast<float>(4 * i), 0, static_cast<float>(3 - 2 * i)});
    }
    stage.box = &box;

    // The needle: a silver pin with a pink bead, held slanted, its tip at the object's origin.
    ko::GameObject& needle = ko::GameObject::Create("Needle");
    // A starting height 0.1 above the plate; CandyLogic::Initialize later moves the needle to the
    // start of the outline.
    needle.transform().SetPosition({0, 1.3f, 0});
    needle.AddComponent<NeedleLogic>();
    needle.AddComponent<ko::DragTranslate>();
    ko::GameObject& pin = ko::GameObject::Create("Pin", &needle.transform());
    // The slant sits on this child, so the needle's own transform stays upright and its origin
    // stays at the tip while it is moved.
    pin.transform().SetLocalEulerAngles({22, 0, -24});
    auto steel = SharedMaterial("Material/Mode1Candy/Needle", ko::Color::Hex(0xE8ECF2));
    ko::GameObject& shaft =
        Shape("Shaft", &pin.transform(), {0, 0.05f, 0}, ko::primitives::Cylinder(0.0018f, 0.1f, 8), steel);
    (void)shaft;
    Shape("Point", &pin.transform(), {0, 0.003f, 0}, ko::primitives::Cone(0.0018f, 0.006f, 8), steel);
    Shape("Bead", &pin.transform(), {0, 0.104f, 0}, ko::primitives::Sphere(0.008f, 12, 8),
          SharedMaterial("Material/Mode1Candy/Bead", ko::Color::Hex(0xFF4F8B)));
    // Hangs from the needle rather than from the pin, so it does not inherit the slant.
    ko::GameObject& point = ko::GameObject::Create("NeedlePoint", &needle.transform());
    stage.needle = &needle;
    stage.needlePoint = &point;

    ko::GameObject& rings = ko::GameObject::Create("TipCircles");
    const ko::Color ringColors[3] = {ko::Color::Hex(0xFFFFFF), ko::Color::Hex(0x5BE37D),
                                     ko::Color::Hex(0xFF4B4B)};
    const char* ringNames[3] = {"WhiteTipCircle", "GreenTipCircle", "RedTipCircle"};
    // BuildCandy reads these by index, so the order of names and colours is fixed. They float 0.03
    // above the plate and start hidden.
    for (int i = 0; i < 3; ++i) {
        auto mat = SharedMaterial(std::string("Material/Mode1Candy/") + ringNames[i], ringColors[i], true);
        ko::GameObject& ring =
            Shape(ringNames[i], &rings.transform(), {0, 1.23f, 0},
                  scene_kit::FlatRing(0.0085f, 0.0125f, 28, std::string("Mesh/Mode1Candy/") + ringNames[i]),
                  mat, false);
        ring.SetActive(false);
        stage.rings[i] = &ring;
    }
    stage.ringsParent = &rings;

    ko::GameObject& dust = ko::GameObject::Create("NeedleDust");
    auto& burst = dust.AddComponent<ko::ParticleBurst>();
    burst.settings.minSpeed = 0.04f;
    // Even the fastest, longest-lived grain covers at most 0.16 x 0.7 = 0.112 under its launch
    // speed, less than the candy's radius, and drag shortens that further.
    burst.settings.maxSpeed = 0.16f;
    burst.settings.minLifetime = 0.35f;
    burst.settings.maxLifetime = 0.7f;
    burst.settings.minSize = 0.002f;
    burst.settings.maxSize = 0.005f;
    burst.settings.gravity = {0, -0.4f, 0};
    burst.settings.drag = 2.0f;
    burst.settings.spreadAngle = 70;
    burst.settings.colors = {ko::Color::Hex(0xFFF3D6), ko::Color::Hex(0xF7D08A), ko::Color::Hex(0xFFFFFF)};
    burst.settings.shape = ko::ParticleShape::Triangle;
    burst.maxParticles = 200;
    stage.dust = &dust;

    // Left empty here; BuildCandy adds the DrawLineManager to it and makes it the parent of the
    // strokes.
    stage.lines = &ko::GameObject::Create("DrawLines");
    return stage;
}

}  // namespace candy_content
