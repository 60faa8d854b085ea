// The quiz pool: a tank sunk into a lime deck, a magenta backdrop behind it, one pillar per
// contestant in rows that widen away from the camera (they fit a portrait view), the water
// and the drain the current pulls the swept contestants to.
#include <array>
#include <string>

#include "modes/text_or_die/text_or_die_parts.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"

namespace text_or_die_content {

namespace {

// Pool opening and floor.
constexpr float kPoolMinX = -7.0f, kPoolMaxX = 7.0f;
constexpr float kPoolMinZ = -2.2f, kPoolMaxZ = 12.2f;
constexpr float kDeckTop = 1.6f;
constexpr float kFloorTop = -3.2f;
constexpr float kDeckReach = 40.0f;  // how far the deck runs out under the fog
// The camera the contestants turn to.
constexpr ko::Vector3 kFacing{0, 0, -20.0f};

struct Row {
    float z;
    std::vector<float> xs;
};

// 20 places, front to back: the local player alone in front, then rows of 2 to 5.
const std::array<Row, 6> kRows = {{
    {0.0f, {0.0f}},
    {2.1f, {-1.6f, 1.6f}},
    {4.2f, {-3.2f, 0.0f, 3.2f}},
    {6.3f, {-4.0f, -1.6f, 1.6f, 4.0f}},
    {8.4f, {-4.8f, -2.4f, 0.0f, 2.4f, 4.8f}},
    {10.5f, {-5.6f, -2.8f, 0.0f, 2.8f, 5.6f}},
}};

ko::GameObject& Block(const std::string& name, ko::Transform* parent, ko::Vector3 min, ko::Vector3 max,
                      const ko::MaterialPtr& material) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetPosition((min + max) * 0.5f);
    ko::AddMeshRenderer(obj, ko::primitives::Cube(max - min), material);
    return obj;
}

}  // namespace

Pool BuildPool() {
    Pool pool;
    ko::GameObject& root = ko::GameObject::Create("Pool");
    ko::Transform* r = &root.transform();

    auto deck = ko::Material::Create("TextOrDie/Deck", kLime);
    auto tiles = ko::Material::Create("TextOrDie/Tiles", ko::Color::Hex(0xBFEFF5));
    auto pillar = ko::Material::Create("TextOrDie/Pillar", ko::Color::Hex(0xF3F0FA));
    auto cap = ko::Material::Create("TextOrDie/Cap", kMagenta);
    auto board = ko::Material::Create("TextOrDie/Board", kMagenta);
    auto trim = ko::Material::Create("TextOrDie/Trim", ko::Color::Hex(0xFFF5FB));

    // The deck is four slabs round the opening; their inner faces are the tank's walls.
    const float bottom = kFloorTop - 0.4f;
    Block("DeckFront", r, {-kDeckReach, bottom, -kDeckReach}, {kDeckReach, kDeckTop, kPoolMinZ}, deck);
    Block("DeckBack", r, {-kDeckReach, bottom, kPoolMaxZ}, {kDeckReach, kDeckTop, kDeckReach}, deck);
    Block("DeckLeft", r, {-kDeckReach, bottom, kPoolMinZ}, {kPoolMinX, kDeckTop, kPoolMaxZ}, deck);
    Block("DeckRight", r, {kPoolMaxX, bottom, kPoolMinZ}, {kDeckReach, kDeckTop, kPoolMaxZ}, deck);
    Block("PoolFloor", r, {kPoolMinX, bottom, kPoolMinZ}, {kPoolMaxX, kFloorTop, kPoolMaxZ}, tiles);
    // A white lip round the opening reads as the pool's edge.
    const float lip = 0.25f;
    Block("LipFront", r, {kPoolMinX - lip, kDeckTop, kPoolMinZ - lip},
          {kPoolMaxX + lip, kDeckTop + 0.08f, kPoolMinZ}, trim);
    Block("LipBack", r, {kPoolMinX - lip, kDeckTop, kPoolMaxZ},
          {kPoolMaxX + lip, kDeckTop + 0.08f, kPoolMaxZ + lip}, trim);
    Block("LipLeft", r, {kPoolMinX - lip, kDeckTop, kPoolMinZ}, {kPoolMinX, kDeckTop + 0.08f, kPoolMaxZ},
          trim);
    Block("LipRight", r, {kPoolMaxX, kDeckTop, kPoolMinZ}, {kPoolMaxX + lip, kDeckTop + 0.08f, kPoolMaxZ},
          trim);

    // The quiz-show backdrop: a magenta board on two posts with a white frame.
    Block("Board", r, {-8.5f, 3.0f, 14.6f}, {8.5f, 8.5f, 15.1f}, board);
    Block("BoardFrameTop", r, {-8.8f, 8.5f, 14.5f}, {8.8f, 8.9f, 15.2f}, trim);
    Block("BoardFrameBottom", r, {-8.8f, 2.6f, 14.5f}, {8.8f, 3.0f, 15.2f}, trim);
    Block("PostLeft", r, {-8.8f, kDeckTop, 14.5f}, {-8.2f, 8.9f, 15.2f}, trim);
    Block("PostRight", r, {8.2f, kDeckTop, 14.5f}, {8.8f, 8.9f, 15.2f}, trim);

    // One pillar per place; the platform's origin is the top the figure stands on.
    const float pillarHeight = kPlatformTop - kFloorTop;
    auto pillarMesh = ko::primitives::Cylinder(0.6f, pillarHeight, 12);
    auto capMesh = ko::primitives::Cylinder(0.78f, 0.22f, 14);
    int place = 0;
    for (const Row& row : kRows) {
        for (float x : row.xs) {
            ko::GameObject& platform = ko::GameObject::Create("Platform_" + std::to_string(place), r);
            ko::Vector3 top{x, kPlatformTop, row.z};
            platform.transform().SetPosition(top);
            ko::Vector3 toCamera = kFacing - top;
            toCamera.y = 0;
            platform.transform().SetRotation(ko::Quaternion::LookRotation(toCamera));
            ko::GameObject& column = ko::GameObject::Create("Pillar", &platform.transform());
            column.transform().SetLocalPosition({0, -pillarHeight * 0.5f, 0});
            ko::AddMeshRenderer(column, pillarMesh, pillar);
            ko::GameObject& disc = ko::GameObject::Create("Cap", &platform.transform());
            disc.transform().SetLocalPosition({0, -0.11f, 0});
            ko::AddMeshRenderer(disc, capMesh, cap);
            pool.platforms.emplace_back(&platform.transform());
            ++place;
        }
    }

    // The drain sits on the floor in the middle of the crowd.
    ko::GameObject& hole = ko::GameObject::Create("CenterHole", r);
    hole.transform().SetPosition({0, kFloorTop, 5.2f});
    auto drain = ko::Material::Create("TextOrDie/Drain", ko::Color::Hex(0x1D3C5A));
    ko::GameObject& grate = ko::GameObject::Create("Grate", &hole.transform());
    grate.transform().SetLocalPosition({0, 0.02f, 0});
    ko::AddMeshRenderer(grate, ko::primitives::Cylinder(1.1f, 0.04f, 16), drain);
    pool.hole = &hole.transform();

    // The water: one translucent sheet over the whole opening, with the whirl above the drain
    // riding on it.
    ko::GameObject& water = ko::GameObject::Create("WaterSurface", r);
    water.transform().SetPosition({0, kWaterStart, (kPoolMinZ + kPoolMaxZ) * 0.5f});
    auto sheet = ko::Material::Create("TextOrDie/Water", kWater);
    sheet->transparent = true;
    auto& renderer = ko::AddMeshRenderer(
        water, ko::primitives::Plane(kPoolMaxX - kPoolMinX, kPoolMaxZ - kPoolMinZ, 4), sheet);
    renderer.castShadows = false;
    auto whirlMaterial = ko::Material::Create("TextOrDie/Whirl", ko::Color::Hex(0x1E6E9C, 0.5f));
    whirlMaterial->transparent = true;
    for (int ring = 0; ring < 2; ++ring) {
        ko::GameObject& whirl = ko::GameObject::Create("Whirl", &water.transform());
        float radius = ring == 0 ? 1.4f : 0.8f;
        whirl.transform().SetPosition({0, kWaterStart + 0.02f + 0.01f * ring, 5.2f});
        auto& w = ko::AddMeshRenderer(whirl, ko::primitives::Cylinder(radius, 0.01f, 16), whirlMaterial);
        w.castShadows = false;
    }
    pool.water = &water.transform();
    return pool;
}

}  // namespace text_or_die_content
