// The marble toss's yard: a sand floor with a round hole cut into it, a cup below the hole,
// painted rings round it so it reads from the shooting line, and low wooden borders the
// marbles bounce off.
#include <cmath>

#include "modes/marbles/center_hole_logic.h"
#include "modes/marbles/hole_flourish.h"
#include "modes/marbles/marble_props.h"
#include "modes/marbles/marbles_content.h"
#include "modes/marbles/marbles_yard.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"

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
    ko::MeshPtr render;
    std::shared_ptr<ko::CollisionMesh> collision;
};

// The yard's top: four slabs round a square, and in the square a ring from the hole's edge
// out to the square's sides.
HoleFloor BuildFloorMesh() {
    ko::MeshBuilder b;
    auto collision = std::make_shared<ko::CollisionMesh>();
    const ko::Vector3 h = kHoleCentre;
    FloorQuad(b, {kMinX, 0, -kHalfZ}, {h.x - kSquare, 0, kHalfZ});
    FloorQuad(b, {h.x + kSquare, 0, -kHalfZ}, {kMaxX, 0, kHalfZ});
    FloorQuad(b, {h.x - kSquare, 0, -kHalfZ}, {h.x + kSquare, 0, -kSquare});
    FloorQuad(b, {h.x - kSquare, 0, kSquare}, {h.x + kSquare, 0, kHalfZ});
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / kSegments;
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / kSegments;
        ko::Vector3 i0 = h + ko::Vector3{std::cos(a0) * kHoleRadius, 0, std::sin(a0) * kHoleRadius};
        ko::Vector3 i1 = h + ko::Vector3{std::cos(a1) * kHoleRadius, 0, std::sin(a1) * kHoleRadius};
        ko::Vector3 o0 = h + OnSquare(a0, kSquare), o1 = h + OnSquare(a1, kSquare);
        b.AddQuad(i0, i1, o1, o0, Uv(i0), Uv(i1), Uv(o1), Uv(o0));
        // The cut-out ring for the physics: two triangles per segment, facing up.
        uint32_t base = static_cast<uint32_t>(collision->vertices.size());
        for (ko::Vector3 p : {i0, i1, o1, o0}) collision->vertices.push_back(p - h);
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) collision->triangles.push_back(base + k);
    }
    return {b.Build("YardFloor"), collision};
}

// The cup below the hole: its wall seen from inside and its floor.
ko::MeshPtr CupMesh() {
    ko::MeshBuilder b;
    for (int i = 0; i < kSegments; ++i) {
        float a0 = 2.0f * ko::kPi * static_cast<float>(i) / kSegments;
        float a1 = 2.0f * ko::kPi * static_cast<float>(i + 1) / kSegments;
        ko::Vector3 t0{std::cos(a0) * kHoleRadius, 0, std::sin(a0) * kHoleRadius};
        ko::Vector3 t1{std::cos(a1) * kHoleRadius, 0, std::sin(a1) * kHoleRadius};
        ko::Vector3 down{0, -kHoleDepth, 0};
        b.AddQuad(t0, t0 + down, t1 + down, t1);
        b.AddTriangle(down, t0 + down, t1 + down);
    }
    return b.Build("HoleCup");
}

}  // namespace

ko::GameObject& BuildYard() {
    ko::GameObject& yard = ko::GameObject::Create("Yard");
    HoleFloor floor = BuildFloorMesh();
    ko::GameObject& top = ko::GameObject::Create("Floor", &yard.transform());
    ko::AddMeshRenderer(top, floor.render, SandMaterial());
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
    for (int i = 0; i < 8; ++i) {  // the wall: eight staves round the cup
        float a = 2.0f * ko::kPi * static_cast<float>(i) / 8.0f;
        ko::GameObject& stave = ko::GameObject::Create("CupWall", &cup.transform());
        stave.transform().SetLocalPosition(
            {std::cos(a) * (kHoleRadius + 0.05f), -kHoleDepth / 2, std::sin(a) * (kHoleRadius + 0.05f)});
        stave.transform().SetLocalEulerAngles({0, -a * ko::kRad2Deg, 0});
        stave.AddComponent<ko::BoxCollider>(ko::Vector3{0.1f, kHoleDepth, kHoleRadius * 0.85f});
    }
    ko::GameObject& trigger = ko::GameObject::Create("HoleTrigger", &cup.transform());
    trigger.transform().SetLocalPosition({0, -kHoleDepth * 0.55f, 0});
    auto& volume = trigger.AddComponent<ko::BoxCollider>(
        ko::Vector3{kHoleRadius * 1.6f, kHoleDepth * 0.9f, kHoleRadius * 1.6f});
    volume.isTrigger = true;
    trigger.AddComponent<CenterHoleLogic>();
    trigger.AddComponent<HoleFlourish>();

    // Painted rings round the hole: they read from the far end of the yard.
    auto paint = [&](const char* name, float inner, float outer, ko::Color color) {
        ko::GameObject& p = ko::GameObject::Create(name, &yard.transform());
        p.transform().SetPosition(h + ko::Vector3{0, 0.004f, 0});
        ko::AddMeshRenderer(p, Ring(inner, outer, 36),
                            SharedMaterial(std::string("Material/Mode5MarbleGame/") + name, color))
            .castShadows = false;
    };
    paint("RimPaint", kHoleRadius, kHoleRadius + 0.06f, kPurple);
    paint("InnerRing", 0.62f, 0.7f, ko::Color::Hex(0xFFFFFF, 0.9f));
    paint("OuterRing", 1.05f, 1.14f, kPurple);

    // The shooting line.
    Box("ShootingLine", {-4.85f, 0.003f, 0}, {0.08f, 0.006f, kHalfZ * 1.6f},
        SharedMaterial("Material/Mode5MarbleGame/Line", ko::Color::white()), false);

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
