// The marble toss's yard: a sand floor with a round hole cut into it, a cup below the hole
// with a lip that dips toward its mouth, painted rings round it so it reads from the
// shooting line, and low wooden borders the marbles bounce off.
#include <cmath>

#include "modes/marble_kit/marble_props.h"
#include "modes/marbles/center_hole_logic.h"
#include "modes/marbles/hole_flourish.h"
#include "modes/marbles/marbles_content.h"
#include "modes/marbles/marbles_yard.h"
#include "modes/scene_kit/flat_ring.h"
#include "platform/engine/random.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace marbles_content {

namespace {

using namespace marble_props;

constexpr float kMinX = -8.0f, kMaxX = 9.0f, kHalfZ = 4.5f;
constexpr float kSquare = 0.7f;  // half-size of the square round the hole that the cut-out mesh fills
constexpr int kSegments = 28;
constexpr float kSandTile = 2.0f;  // world units per sand tile

ko::Vector2 Uv(ko::Vector3 p) {
    return {p.x / kSandTile, p.z / kSandTile};
}

// Quad with uvs from the world xz, wound to face up.
void FloorQuad(ko::MeshBuilder& b, ko::Vector3 a, ko::Vector3 c) {
    ko::Vector3 p0{a.x, 0, a.z}, p1{a.x, 0, c.z}, p2{c.x, 0, c.z}, p3{c.x, 0, a.z};
    b.AddQuad(p0, p1, p2, p3, Uv(p0), Uv(p1), Uv(p2), Uv(p3));
}

// The point on the square of half-size `s` in the direction of angle `a` from its centre.
ko::Vector3 OnSquare(float a, float s) {
    float c = std::cos(a), d = std::sin(a);
    float k = s / std::max(std::abs(c), std::abs(d));
    return {c * k, 0, d * k};
}

struct HoleFloor {
    ko::MeshPtr render, lip;
    std::shared_ptr<ko::CollisionMesh> collision;
};

ko::Vector3 OnCircle(float a, float r, float y) {
    return {std::cos(a) * r, y, std::sin(a) * r};
}

// The yard's top: four slabs round a square; in the square the lip dipping from kLipRadius
// down to the mouth, and flat sand from the lip out to the square's sides.
HoleFloor BuildFloorMesh() {
    ko::MeshBuilder b, lip;
    auto collision = std::make_shared<ko::CollisionMesh>();
    const ko::Vector3 h = kHoleCentre;
    FloorQuad(b, {kMinX, 0, -kHalfZ}, {h.x - kSquare, 0, kHalfZ});
    FloorQuad(b, {h.x + kSquare, 0, -kHalfZ}, {kMaxX, 0, kHalfZ});
    FloorQuad(b, {h.x - kSquare, 0, -kHalfZ}, {h.x + kSquare, 0, -kSquare});
    FloorQuad(b, {h.x - kSquare, 0, kSquare}, {h.x + kSquare, 0, kHalfZ});
    // The physics of both rings: two triangles per segment, facing up, relative to the hole.
    auto collide = [&](ko::Vector3 a, ko::Vector3 c, ko::Vector3 d, ko::Vector3 e) {
        uint32_t base = static_cast<uint32_t>(collision->vertices.size());
        for (ko::Vector3 p : {a, c, d, e}) collision->vertices.push_back(p);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) collision->triangles.push_back(base + k);
    };
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / kSegments;
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / kSegments;
        ko::Vector3 m0 = OnCircle(a0, kHoleRadius, -kLipDrop), m1 = OnCircle(a1, kHoleRadius, -kLipDrop);
        ko::Vector3 l0 = OnCircle(a0, kLipRadius, 0), l1 = OnCircle(a1, kLipRadius, 0);
        ko::Vector3 o0 = OnSquare(a0, kSquare), o1 = OnSquare(a1, kSquare);
        lip.AddQuad(h + m0, h + m1, h + l1, h + l0, Uv(h + m0), Uv(h + m1), Uv(h + l1), Uv(h + l0));
        b.AddQuad(h + l0, h + l1, h + o1, h + o0, Uv(h + l0), Uv(h + l1), Uv(h + o1), Uv(h + o0));
        collide(m0, m1, l1, l0);
        collide(l0, l1, o1, o0);
    }
    return {b.Build("YardFloor"), lip.Build("HoleLip"), collision};
}

// The cup below the mouth: its wall seen from inside and its floor.
ko::MeshPtr CupMesh() {
    ko::MeshBuilder b;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / kSegments;
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / kSegments;
        ko::Vector3 t0 = OnCircle(a0, kHoleRadius, -kLipDrop), t1 = OnCircle(a1, kHoleRadius, -kLipDrop);
        ko::Vector3 down{0, -(kHoleDepth - kLipDrop), 0};
        b.AddQuad(t0, t0 + down, t1 + down, t1);
        b.AddTriangle({0, -kHoleDepth, 0}, t0 + down, t1 + down);
    }
    return b.Build("HoleCup");
}

// The chalk on the sand between the shooting line and the hole, in one mesh: a dashed line
// straight at the hole and arcs round it every 1.5 units, on the shooter's side, so the
// distance and the straight shot read at a glance.
ko::MeshPtr ChalkMesh(float lineX) {
    ko::MeshBuilder b;
    auto flat = [&b](ko::Vector3 a, ko::Vector3 c, ko::Vector3 d, ko::Vector3 e) {
        b.AddQuad(a, c, d, e, Uv(a), Uv(c), Uv(d), Uv(e));
    };
    const ko::Vector3 h = kHoleCentre;
    const float end = h.x - 1.35f;
    for (float x = lineX + 0.6f; x + 0.3f <= end; x += 0.55f)
        flat({x, 0, -0.035f}, {x, 0, 0.035f}, {x + 0.3f, 0, 0.035f}, {x + 0.3f, 0, -0.035f});
    constexpr int kArcSegments = 18;
    constexpr float kArcHalf = 0.75f;  // radians either side of the line to the shooter
    for (float r = 2.5f; r < h.x - lineX - 1.0f; r += 1.5f) {
        for (int i = 0; i < kArcSegments; ++i) {
            float a0 = ko::kPi - kArcHalf + 2 * kArcHalf * static_cast<float>(i) / kArcSegments;
            float a1 = ko::kPi - kArcHalf + 2 * kArcHalf * static_cast<float>(i + 1) / kArcSegments;
            flat(h + OnCircle(a0, r - 0.04f, 0), h + OnCircle(a1, r - 0.04f, 0),
                 h + OnCircle(a1, r + 0.04f, 0), h + OnCircle(a0, r + 0.04f, 0));
        }
    }
    return b.Build("YardChalk");
}

// Pebbles along the borders, off the lanes a shot takes: the yard is a place, not a slab.
void ScatterPebbles(ko::Transform& yard) {
    ko::SeededRandom random(41);  // the same yard every time
    ko::MeshPtr pebble = ko::primitives::Sphere(0.09f, 6, 4);
    ko::MaterialPtr shades[] = {
        SharedMaterial("Material/Mode5MarbleGame/Pebble", ko::Color::Hex(0xA89A86)),
        SharedMaterial("Material/Mode5MarbleGame/PebbleDark", ko::Color::Hex(0x8C7F6E))};
    for (int i = 0; i < 18; ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        ko::Vector3 at{random.Range(kMinX + 0.4f, kMaxX - 0.4f), 0.02f,
                       side * random.Range(3.1f, kHalfZ - 0.25f)};
        ko::GameObject& p = ko::GameObject::Create("Pebble", &yard);
        p.transform().SetPosition(at);
        p.transform().SetLocalScale({random.Range(0.8f, 1.6f), 0.55f, random.Range(0.8f, 1.4f)});
        p.transform().SetLocalEulerAngles({0, random.Range(0.0f, 180.0f), 0});
        ko::AddMeshRenderer(p, pebble, shades[random.Next(0, 2)]).castShadows = false;
    }
}

}  // namespace

ko::GameObject& BuildYard() {
    ko::GameObject& yard = ko::GameObject::Create("Yard");
    HoleFloor floor = BuildFloorMesh();
    ko::GameObject& top = ko::GameObject::Create("Floor", &yard.transform());
    ko::AddMeshRenderer(top, floor.render, SandMaterial());
    // The lip in a darker sand, so the dip round the mouth reads as part of the cup.
    ko::GameObject& lip = ko::GameObject::Create("HoleLip", &top.transform());
    ko::AddMeshRenderer(lip, floor.lip, SharedMaterial("Material/Mode5MarbleGame/Lip", kSandDark));
    // The slabs' physics: boxes whose tops are the floor, round the square of the hole.
    const ko::Vector3 h = kHoleCentre;
    auto slab = [&](const char* name, float x0, float x1, float z0, float z1) {
        ko::GameObject& s = ko::GameObject::Create(name, &top.transform());
        s.transform().SetPosition({(x0 + x1) / 2, -0.25f, (z0 + z1) / 2});
        auto& c = s.AddComponent<ko::BoxCollider>(ko::Vector3{x1 - x0, 0.5f, z1 - z0});
        c.friction = 0.8f;
        c.bounciness = 0.3f;
    };
    slab("SlabNear", kMinX, h.x - kSquare, -kHalfZ, kHalfZ);
    slab("SlabFar", h.x + kSquare, kMaxX, -kHalfZ, kHalfZ);
    slab("SlabRight", h.x - kSquare, h.x + kSquare, -kHalfZ, -kSquare);
    slab("SlabLeft", h.x - kSquare, h.x + kSquare, kSquare, kHalfZ);
    ko::GameObject& ring = ko::GameObject::Create("HoleRim", &top.transform());
    ring.transform().SetPosition(h);
    auto& rim = ring.AddComponent<ko::MeshCollider>();
    rim.SetMesh(floor.collision);
    rim.friction = 0.8f;
    rim.bounciness = 0.3f;

    // The cup: its look, a solid bottom and wall, and the trigger that counts the time.
    ko::GameObject& cup = ko::GameObject::Create("CenterHole", &yard.transform());
    cup.transform().SetPosition(h);
    ko::AddMeshRenderer(cup, CupMesh(),
                        SharedMaterial("Material/Mode5MarbleGame/Hole", ko::Color::Hex(0x5A3B22)));
    ko::GameObject& bottom = ko::GameObject::Create("CupBottom", &cup.transform());
    bottom.transform().SetLocalPosition({0, -kHoleDepth - 0.1f, 0});
    bottom.AddComponent<ko::BoxCollider>(ko::Vector3{kSquare * 2, 0.2f, kSquare * 2}).friction = 0.9f;
    // The wall: eight staves round the cup, from its floor up to the mouth (no higher, or
    // they would stand proud of the lip and hold marbles out).
    const float wall = kHoleDepth - kLipDrop;
    for (int i = 0; i < 8; ++i) {
        float a = 2.0f * ko::kPi * static_cast<float>(i) / 8.0f;
        ko::GameObject& stave = ko::GameObject::Create("CupWall", &cup.transform());
        stave.transform().SetLocalPosition(
            {std::cos(a) * (kHoleRadius + 0.05f), -kLipDrop - wall / 2, std::sin(a) * (kHoleRadius + 0.05f)});
        stave.transform().SetLocalEulerAngles({0, -a * ko::kRad2Deg, 0});
        stave.AddComponent<ko::BoxCollider>(ko::Vector3{0.1f, wall, kHoleRadius * 0.85f});
    }
    // The trigger fills the cup from its floor to the mouth: whatever lies in the cup counts.
    ko::GameObject& trigger = ko::GameObject::Create("HoleTrigger", &cup.transform());
    trigger.transform().SetLocalPosition({0, -kLipDrop - wall / 2, 0});
    auto& volume =
        trigger.AddComponent<ko::BoxCollider>(ko::Vector3{kHoleRadius * 1.5f, wall, kHoleRadius * 1.5f});
    volume.isTrigger = true;
    trigger.AddComponent<CenterHoleLogic>();
    trigger.AddComponent<HoleFlourish>();

    // Painted rings round the hole: they read from the far end of the yard.
    auto paint = [&](const char* name, float inner, float outer, ko::Color color) {
        ko::GameObject& p = ko::GameObject::Create(name, &yard.transform());
        p.transform().SetPosition(h + ko::Vector3{0, 0.004f, 0});
        ko::AddMeshRenderer(p, scene_kit::FlatRing(inner, outer, 36, "Ring"),
                            SharedMaterial(std::string("Material/Mode5MarbleGame/") + name, color))
            .castShadows = false;
    };
    paint("RimPaint", kLipRadius, kLipRadius + 0.06f, kPurple);
    paint("InnerRing", 0.62f, 0.7f, ko::Color::Hex(0xFFFFFF, 0.9f));
    paint("OuterRing", 1.05f, 1.14f, kPurple);

    // The shooting line, and the chalk marks ahead of it.
    constexpr float kLineX = -4.85f;
    Box("ShootingLine", {kLineX, 0.003f, 0}, {0.08f, 0.006f, kHalfZ * 1.6f},
        SharedMaterial("Material/Mode5MarbleGame/Line", ko::Color::white()), false);
    ko::GameObject& chalk = ko::GameObject::Create("Chalk", &yard.transform());
    chalk.transform().SetPosition({0, 0.003f, 0});
    ko::AddMeshRenderer(chalk, ChalkMesh(kLineX),
                        SharedMaterial("Material/Mode5MarbleGame/Chalk", ko::Color::Hex(0xFFFFFF, 0.7f)))
        .castShadows = false;
    ScatterPebbles(yard.transform());

    // Low wooden borders all round; a marble that runs long bounces back off them.
    ko::MaterialPtr wood = SharedMaterial("Material/Mode5MarbleGame/Wood", kWood);
    // The yard is a raised sandbox: the boards reach down to the ground below it.
    constexpr float kH = 0.6f, kT = 0.25f;
    Box("BorderFar", {kMaxX + kT / 2, 0, 0}, {kT, kH, kHalfZ * 2 + kT * 2}, wood, true, 0.5f);
    Box("BorderNear", {kMinX - kT / 2, 0, 0}, {kT, kH, kHalfZ * 2 + kT * 2}, wood, true, 0.5f);
    Box("BorderLeft", {(kMinX + kMaxX) / 2, 0, kHalfZ + kT / 2}, {kMaxX - kMinX, kH, kT}, wood, true, 0.5f);
    Box("BorderRight", {(kMinX + kMaxX) / 2, 0, -kHalfZ - kT / 2}, {kMaxX - kMinX, kH, kT}, wood, true, 0.5f);
    // The ground round the sandbox, out to the fog.
    Box("Ground", {0, -0.35f, 0}, {120, 0.1f, 120},
        SharedMaterial("Material/Mode5MarbleGame/Ground", ko::Color::Hex(0x9CCB6B)), false);
    PlantSurroundings(kMinX, kMaxX, kHalfZ, -0.3f);
    return yard;
}

}  // namespace marbles_content
