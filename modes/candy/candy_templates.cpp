// The candy templates and the small things the scene instantiates: thirteen candies, the path
// node, the stroke, the seated figure, the cloth pictures and the table materials.
#include <cmath>
#include <string>

#include "modes/candy/candy_logic.h"
#include "modes/candy/candy_mesh.h"
#include "modes/candy/candy_parts.h"
#include "modes/candy/candy_shapes.h"
#include "modes/candy/path_node_logic.h"
#include "modes/candy/player_idle.h"
#include "platform/engine/layers.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitives.h"
#include "platform/render/texture.h"

namespace candy_content {

namespace {

// Candy looks the node template up by this path and RegisterTemplates registers it under the same
// one, so both go through the constant.
constexpr const char* kPathNodeTemplate = "Prefab/Mode1Candy/PathNode";
// Part and PathNode put these numbers on their objects and NameLayers gives them names. They must
// stay distinct, or a mask for one kind of piece would also hit another.
constexpr int kLayerBase = 24, kLayerCenter = 25, kLayerPathNode = 26, kLayerDebris = 27;

// The three pieces of one candy, each as a drawn mesh with the collision mesh built from it.
// Candies hold them by shared pointer, so changing a set changes every candy of that level.
struct CandyMeshes {
    ko::MeshPtr base, center, gap;
    std::shared_ptr<const ko::CollisionMesh> baseHull, centerHull, gapHull;
};

// Built once per level and shared by every candy of that level.
std::shared_ptr<CandyMeshes> MeshesFor(int lv) {
    // The key serves twice: as the cache entry of the whole set and as the prefix of the mesh
    // names, so level 2 gives "Mesh/Mode1Candy/Candy2" and "Mesh/Mode1Candy/Candy2/Base".
    std::string key = "Mesh/Mode1Candy/Candy" + std::to_string(lv);
    if (auto cached = ko::Resources::Load<CandyMeshes>(key)) return cached;
    auto m = std::make_shared<CandyMeshes>();
    candy_shapes::Shape shape = candy_shapes::ForLevel(lv);
    // The outline runs along the middle of the groove. Pushing it out and in by half the width
    // gives a groove of twice kGrooveHalfWidth. The base's hole and the groove's rim both use
    // outer, and the shape's rim and the groove's hole both use inner, so neighbouring pieces meet
    // on the same line.
    auto outer = candy_shapes::Offset(shape.outline, kGrooveHalfWidth);
    auto inner = candy_shapes::Offset(shape.outline, -kGrooveHalfWidth);
    // Scales positions so the candy's diameter covers one texture width: kCandyRadius times uv is
    // 0.5 on either side of the centre.
    const float uv = 0.5f / kCandyRadius;
    m->base = candy_mesh::Slab(candy_mesh::Circle(kCandyRadius, 56), {outer}, 0, kCandyThickness, uv,
                               key + "/Base");
    m->center = candy_mesh::Slab(inner, {}, 0, kCandyThickness, uv, key + "/Center");
    // Only this ring stops at kGrooveFloor; the other two slabs rise to kCandyThickness, and that
    // difference in height is the groove.
    m->gap = candy_mesh::Slab(outer, {inner}, 0, kGrooveFloor, uv, key + "/Gap");
    m->baseHull = candy_mesh::CollisionOf(*m->base);
    m->centerHull = candy_mesh::CollisionOf(*m->center);
    m->gapHull = candy_mesh::CollisionOf(*m->gap);
    // Registered last, so the cache holds only sets whose meshes and hulls are all filled in.
    ko::Resources::Register<CandyMeshes>(key, m);
    return m;
}

// Fine sugar grain over the caramel.
ko::TexturePtr SugarTexture() {
    const std::string key = "Texture/Mode1Candy/Sugar";
    if (auto t = ko::Resources::Load<ko::Texture>(key)) return t;
    auto tex = ko::Texture::Create(key, 64, 64);
    // A fixed seed gives the same grain on every run. The two draws per texel advance one
    // sequence, so reordering them or the loops changes the picture.
    ko::SeededRandom grain(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float v = 0.95f + 0.05f * static_cast<float>(grain.NextDouble());
            // About one texel in sixty becomes a bright speck. 1.04 is clamped per channel: red
            // and green end at 1 (1.04 * 0.98 = 1.019) and blue at 0.988, so specks stay slightly
            // warm.
            if (grain.Next(0, 60) == 0) v = 1.04f;
            float r = std::min(1.0f, v), g = std::min(1.0f, v * 0.98f), b = std::min(1.0f, v * 0.95f);
            tex->SetPixel(x, y, {r, g, b, 1});
        }
    tex->repeat = true;
    ko::Resources::Register<ko::Texture>(key, tex);
    return tex;
}

// A material already registered at the path is returned as it is, so the colour counts only for
// the call that creates it. Base and shape pass different paths and therefore get separate
// materials, even with the same caramel colour.
ko::MaterialPtr CandyMaterial(const std::string& path, ko::Color color) {
    if (auto m = ko::Resources::Load<ko::Material>(path)) return m;
    auto m = SharedMaterial(path, color);
    m->mainTexture = SugarTexture();
    return m;
}

// Builds one piece of a candy under its parent, with the mesh for drawing and the hull for hits.
// Tag and layer are set apart, as the groove has its own tag but stays on the default layer.
ko::GameObject& Part(const std::string& name, ko::Transform& parent, const ko::MeshPtr& mesh,
                     const std::shared_ptr<const ko::CollisionMesh>& hull, const ko::MaterialPtr& material,
                     const std::string& tag, int layer) {
    ko::GameObject& obj = ko::GameObject::Create(name, &parent);
    obj.tag = tag;
    obj.layer = layer;
    ko::MeshRenderer& r = ko::AddMeshRenderer(obj, mesh, material);
    r.castShadows = false;  // a few millimetres of sugar: its shadow is only noise
    obj.AddComponent<ko::MeshCollider>().SetMesh(hull);
    return obj;
}

ko::GameObject& Candy(ko::Transform* parent, int lv) {
    auto meshes = MeshesFor(lv);
    ko::GameObject& root = ko::GameObject::Create("Candy" + std::to_string(lv), parent);
    root.SetActive(false);  // wakes with its parts in place
    ko::GameObject& centre = ko::GameObject::Create("CandyCenterPoint", &root.transform());
    // Halfway up the slab, which runs from 0 to kCandyThickness, so the point lies in the middle
    // of the sugar and not on its underside.
    centre.transform().SetLocalPosition({0, kCandyThickness * 0.5f, 0});
    ko::GameObject& base =
        Part("CandyBase", root.transform(), meshes->base, meshes->baseHull,
             CandyMaterial("Material/Mode1Candy/Candy", kCaramel), "CandyBase", kLayerBase);
    ko::GameObject& shape =
        Part("CandyCenter", root.transform(), meshes->center, meshes->centerHull,
             CandyMaterial("Material/Mode1Candy/Shape", kCaramel), "CandyCenter", kLayerCenter);
    // The groove stays off the base and centre layers, so a ray masked to those two passes over
    // it; its tag still tells it apart.
    Part("CandyGap", root.transform(), meshes->gap, meshes->gapHull,
         SharedMaterial("Material/Mode1Candy/Groove", kGroove), "CandyGap", ko::LayerMask::kDefault);
    ko::GameObject& nodes = ko::GameObject::Create("PathNodes", &root.transform());

    // CandyLogic gets its references while the root is still inactive. Moving SetActive(true)
    // above these assignments would let it wake with empty fields.
    auto& logic = root.AddComponent<CandyLogic>();
    logic.candyCenterPoint = &centre;
    logic.modelBase = &base;
    logic.modelCenter = &shape;
    logic.pathNodeParent = &nodes;
    logic.pathNode = ko::Resources::Template(kPathNodeTemplate);
    root.SetActive(true);
    return root;
}

// A node has a sphere collider but no renderer: it can be hit, not seen.
ko::GameObject& PathNode(ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create("PathNode", parent);
    obj.tag = "PathNode";
    obj.layer = kLayerPathNode;
    obj.AddComponent<ko::SphereCollider>(kPathNodeRadius);
    obj.AddComponent<PathNodeLogic>();
    return obj;
}

ko::GameObject& Stroke(ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create("DrawLine", parent);
    auto& line = obj.AddComponent<ko::LineRenderer>();
    // The points are world positions, so turning or moving the line's object, as DrawLineManager
    // does with its strokes, leaves the drawn line where it was put.
    line.useWorldSpace = true;
    return obj;
}

// A contestant on a stool, never shown in this mode (the candies are cut alone).
ko::GameObject& SeatedFigure(ko::Transform* parent) {
    // Body and head are separate primitives stacked along y with few segments. The animator of
    // PlayerIdle stays unset here, so landing only clears its fall flag.
    ko::GameObject& obj = ko::GameObject::Create("CandyPlayer", parent);
    ko::GameObject& body = ko::GameObject::Create("Body", &obj.transform());
    body.transform().SetLocalPosition({0, 0.45f, 0});
    ko::AddMeshRenderer(body, ko::primitives::Capsule(0.2f, 0.7f, 8, 2),
                        SharedMaterial("Material/Mode1Candy/Figure", kPink));
    ko::GameObject& head = ko::GameObject::Create("Head", &obj.transform());
    head.transform().SetLocalPosition({0, 0.95f, 0});
    ko::AddMeshRenderer(head, ko::primitives::Sphere(0.17f, 8, 6),
                        SharedMaterial("Material/Mode1Candy/Skin", ko::Color::Hex(0xFFD9B8)));
    obj.AddComponent<PlayerIdle>();
    return obj;
}

// Twelve cloth patterns in greys, for the match's colour to tint.
ko::TexturePtr ClothPattern(int n) {
    // The greys stay between 0.40 and 0.66, which leaves room for a tint to show. Sine patterns
    // use 6.28, close to a full turn, times a whole number, so their waves meet at the tile's
    // edges.
    auto tex = ko::Texture::Create("Texture/" + std::to_string(n), 64, 64);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            float fx = static_cast<float>(x) / 64, fy = static_cast<float>(y) / 64;
            float v = 0.5f;
            switch (n) {
                case 1:
                    // Squares of 8 texels: (9, 3) gives 1 + 0, odd, so 0.62; (9, 9) gives 1 + 1,
                    // even, so 0.48.
                    v = (x / 8 + y / 8) % 2 ? 0.62f : 0.48f;
                    break;  // checks
                case 2:
                    v = (x / 4) % 2 ? 0.6f : 0.5f;
                    break;  // stripes
                case 3:
                    v = std::hypot(fx - 0.5f, fy - 0.5f) < 0.22f ? 0.66f : 0.5f;
                    break;  // polka dot
                case 4:
                    v = 0.52f + 0.08f * std::sin((fx + 0.15f * std::sin(fy * 6.28f)) * 6.28f * 2);
                    break;
                case 5:
                    v = ((x + y) / 6) % 2 ? 0.6f : 0.5f;
                    break;  // diagonal stripes
                case 6:
                    v = (x % 16 < 2 || y % 16 < 2) ? 0.66f : 0.52f;
                    break;  // grid
                case 7:
                    // The sum of the distances in x and y makes diamond rings that repeat every 16
                    // texels: the centre (32, 32) gives 0 and is light, (42, 32) gives 10 and is
                    // dark.
                    v = (std::abs(x - 32) + std::abs(y - 32)) % 16 < 8 ? 0.6f : 0.5f;
                    break;  // diamonds
                case 8:
                    v = 0.5f + 0.1f * std::fabs(std::sin(fx * 6.28f * 2) * std::sin(fy * 6.28f * 2));
                    break;
                case 9:
                    // Rows are 16 texels high and swap their light and dark halves from one to the
                    // next: (0, 0) is light, (0, 16) is dark.
                    v = ((x / 8) % 2 == (y / 16) % 2) ? 0.58f : 0.5f;
                    break;  // bricks
                case 10:
                    v = std::hypot(fx - 0.5f, fy - 0.5f) < 0.12f || std::hypot(fx, fy) < 0.12f ? 0.64f : 0.5f;
                    break;
                case 11:
                    v = ((x / 2) % 2) && ((y / 2) % 2) ? 0.6f : 0.52f;
                    break;  // linen
                default:
                    v = 0.5f + 0.1f * std::sin(fy * 6.28f * 3) * std::sin(fx * 6.28f);
                    break;  // waves
            }
            tex->SetPixel(x, y, {v, v, v, 1});
        }
    }
    tex->repeat = true;
    return tex;
}

// grainScale is the number of dark and light bands down the tile; the inner sine bends them
// sideways by up to 0.3 of a band. The grey stays between 0.72 and 1, so the material's own colour
// dominates.
ko::TexturePtr WoodTexture(const std::string& name, float grainScale) {
    auto tex = ko::Texture::Create(name, 64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            float fy = static_cast<float>(y) / 64;
            float g =
                0.86f +
                0.14f * std::sin((fy * grainScale + 0.3f * std::sin(static_cast<float>(x) * 0.2f)) * 6.28f);
            tex->SetPixel(x, y, {g, g, g, 1});
        }
    tex->repeat = true;
    return tex;
}

}  // namespace

void NameLayers() {
    ko::LayerMask::SetLayerName(kLayerBase, "CandyBase");
    ko::LayerMask::SetLayerName(kLayerCenter, "CandyCenter");
    ko::LayerMask::SetLayerName(kLayerPathNode, "PathNode");
    ko::LayerMask::SetLayerName(kLayerDebris, "CandyDebris");
}

// Templates are registered as builders, while textures and table materials are made here at once.
// Paths that already hold a texture or material keep it.
void RegisterTemplates() {
    NameLayers();
    // The lambda copies lv, because the builder is called after the loop variable is gone.
    for (int lv = 1; lv <= candy_shapes::kShapeCount; ++lv)
        ko::Resources::RegisterTemplate(
            "Prefab/Candy" + std::to_string(lv),
            [lv](ko::Transform* parent) -> ko::GameObject& { return Candy(parent, lv); });
    ko::Resources::RegisterTemplate(kPathNodeTemplate, PathNode);
    ko::Resources::RegisterTemplate("Prefab/Mode1Candy/DrawLine", Stroke);
    // The path must equal CandyStageManager::kPlayerTemplate, character for character.
    ko::Resources::RegisterTemplate("Prefab/CandyPlayer/TPS01_SphereHead (19)", SeatedFigure);
    for (int n = 1; n <= 12; ++n) {
        std::string path = "Texture/" + std::to_string(n);
        if (!ko::Resources::Load<ko::Texture>(path))
            ko::Resources::Register<ko::Texture>(path, ClothPattern(n));
    }
    const ko::Color woods[3] = {ko::Color::Hex(0xB97A4A), ko::Color::Hex(0x8E5A3A), ko::Color::Hex(0xD39A62)};
    for (int i = 0; i < 3; ++i) {
        // Gives Table01 to Table03, the names TableManager::Start puts together from its random
        // pick.
        std::string path = "Mode/table/Table0" + std::to_string(i + 1);
        if (ko::Resources::Load<ko::Material>(path)) continue;
        auto m = SharedMaterial(path, woods[i]);
        m->mainTexture = WoodTexture(path + "/Grain", 3.0f + static_cast<float>(i));
    }
}

}  // namespace candy_content
