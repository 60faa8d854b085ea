// The set and the bridge's pieces: the start platform the crowd waits on, the white frame of
// the bridge with its rails and lamps, the finish platform with its arch, the water far
// below; the two glass panel templates, the safe panels' flash and the burst debris.
#include <cmath>

#include "modes/glass_bridge/bridge_debris.h"
#include "modes/glass_bridge/bridge_item.h"
#include "modes/glass_bridge/glass_bridge_parts.h"
#include "modes/glass_bridge/glass_bridge_sounds.h"
#include "modes/glass_bridge/water_splash.h"
#include "modes/scene_kit/blocks.h"
#include "modes/scene_kit/scene_sound.h"
#include "platform/audio/generated_sounds.h"
#include "platform/fracture/mesh_shatter.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"

namespace glass_bridge_content {

using scene_kit::Block;
using scene_kit::SolidBlock;

namespace {

// Takes the centre of the bottom, not of the body: the mesh is centred on its object, so it is
// raised by half its height. An arch post with its base at y 10 and height 3.6 sits at 11.8 and
// ends at 13.6.
ko::GameObject& Cylinder(const std::string& name, ko::Transform* parent, ko::Vector3 base, float radius,
                         float height, const ko::MaterialPtr& material, int segments = 10) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetPosition(base + ko::Vector3(0, height / 2, 0));
    ko::AddMeshRenderer(obj, ko::primitives::Cylinder(radius, height, segments), material);
    return obj;
}

// The first call builds the mesh and registers it under its path; later calls load that one.
// Panels and debris share it, so a change to the mesh shows in all of them.
ko::MeshPtr GlassMesh() {
    static const char* kPath = "Mesh/Mode3CrossBridge/Glass";
    if (auto mesh = ko::Resources::Load<ko::Mesh>(kPath)) return mesh;
    auto mesh = ko::primitives::Cube({kPanelWidth, kGlassThickness, kPanelDepth});
    ko::Resources::Register<ko::Mesh>(kPath, mesh);
    return mesh;
}

// Used by the panels and the debris alike, so a bursting panel keeps its look.
ko::MaterialPtr GlassMaterial() {
    return SharedMaterial("Material/Mode3CrossBridge/Glass", kGlassColor, false, true);
}

// Many static pieces of one material drawn as one mesh: the frame's bars, the lamps.
class Batch {
public:
    // Copies the piece triangle by triangle, moved by `at` but neither turned nor scaled. Only
    // positions and indices are read, and an incomplete triple at the end of the indices is
    // skipped.
    void Add(const ko::MeshPtr& piece, ko::Vector3 at) {
        const ko::Mesh& m = *piece;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
            b_.AddTriangle(m.positions[m.indices[i]] + at, m.positions[m.indices[i + 1]] + at,
                           m.positions[m.indices[i + 2]] + at);
    }
    void Box(ko::Vector3 centre, ko::Vector3 size) { Add(ko::primitives::Cube(size), centre); }
    // The name also ends the mesh's path, so each batch needs its own. The object is not moved
    // after creation: the vertices already hold their final places, which is right as long as the
    // parent stays at the origin.
    ko::GameObject& Build(const std::string& name, ko::Transform* parent, const ko::MaterialPtr& material,
                          bool shadows) {
        ko::GameObject& obj = ko::GameObject::Create(name, parent);
        ko::AddMeshRenderer(obj, b_.Build("Mesh/Mode3CrossBridge/" + name), material).castShadows = shadows;
        return obj;
    }

private:
    ko::MeshBuilder b_;
};

// The slab's top lies exactly at kPlatformTop (centre 9.8, thickness 0.8, so 10.2), the height at
// which the stage manager places the characters.
void StartPlatform(ko::Transform* at) {
    auto body = SharedMaterial("Material/Mode3CrossBridge/Platform", kPlatformColor);
    auto top = SharedMaterial("Material/Mode3CrossBridge/PlatformTop", kPlatformTopColor);
    const float back = 0.5f, front = kPlatformFrontZ, half = 4.6f;
    // The platform runs from z 0.5 to 8.8, so depth is 8.3 and midZ is 4.65.
    const float depth = front - back, midZ = (front + back) / 2;
    // The floor the crowd stands on: a solid slab with a coloured deck and a white lip.
    SolidBlock("StartPlatform", at, {0, kPlatformTop - 0.4f, midZ}, {half * 2, 0.8f, depth}, body);
    // The deck's top is at 10.21 and the lip's at 10.23, slightly above the slab's 10.2, so the
    // faces do not coincide and flicker.
    Block("Deck", at, {0, kPlatformTop - 0.02f, midZ}, {half * 2 - 0.3f, 0.06f, depth - 0.3f}, top, false);
    auto white = SharedMaterial("Material/Mode3CrossBridge/Frame", kFrameColor);
    Block("Lip", at, {0, kPlatformTop - 0.01f, front - 0.12f}, {half * 2, 0.08f, 0.24f}, white, false);
    // Low walls at the back and the sides keep nobody in, but frame the waiting crowd.
    SolidBlock("BackWall", at, {0, kPlatformTop + 0.3f, back + 0.1f}, {half * 2, 0.6f, 0.2f}, body);
    // The walls' outer faces are flush with the slab at x 4.6 and -4.6; the front stays open
    // towards the bridge.
    for (float side : {-1.0f, 1.0f})
        SolidBlock("SideWall", at, {side * (half - 0.1f), kPlatformTop + 0.3f, midZ}, {0.2f, 0.6f, depth},
                   body);
    // The tower under it, down into the water.
    Block("Tower", at, {0, kPlatformTop / 2 - 0.5f, midZ}, {4.0f, kPlatformTop - 1.0f, 3.0f}, body);
}

// Spans the gap between the platforms, from z 8.8 to the finish platform's near edge at 40.5. The
// pieces are gathered by material into three batches, so the whole frame takes three meshes.
void Frame(ko::Transform* at) {
    const float z0 = kPlatformFrontZ, z1 = kFinishZ - 2.0f;
    const float length = z1 - z0, midZ = (z0 + z1) / 2;
    const float railTop = kBridgeHeight;
    // Half the middle rail, a panel and half an outer rail: 0.125 + 3 + 0.125 = 3.25. With panels
    // centred 1.625 from the middle, the glass covers 0.125 to 3.125 and meets a rail on both
    // sides. A change of panel width must also reach CrossBridgeStageLogic::kPanelOffsetX.
    const float outer = kPanelWidth + 0.125f + 0.125f;
    // Rails flush with the glass: the outer edges and the gap between the two panels, and
    // cross bars at the near and far edge of every row. They carry nobody (a jumper who lands
    // beside the glass falls).
    Batch white;
    for (float x : {-outer, 0.0f, outer}) white.Box({x, railTop - 0.1f, midZ}, {0.25f, 0.2f, length});
    // The bars touch the glass without overlapping it. In row 0 the glass runs from z 9 to 12, and
    // the bars, 0.2 deep, are centred at 8.9 and 12.1.
    for (int row = 0; row < kRows; ++row) {
        float c = kFirstRowZ + kRowPitch * static_cast<float>(row);
        for (float edge : {-1.0f, 1.0f})
            white.Box({0, railTop - 0.1f, c + edge * (kPanelDepth / 2 + 0.1f)},
                      {outer * 2 + 0.25f, 0.2f, 0.2f});
    }
    white.Build("Frame", at, SharedMaterial("Material/Mode3CrossBridge/Frame", kFrameColor), false);

    // Two deep girders under the outer rails, and the lamps along them.
    Batch steel, bulbs;
    // Both meshes are centred on their origin, hence the lifts below: 0.55 is half the post's
    // height, and 1.2 puts the bulb's underside at 1.08, just inside the post's top at 1.1.
    ko::MeshPtr post = ko::primitives::Cylinder(0.05f, 1.1f, 6);
    ko::MeshPtr bulb = ko::primitives::Sphere(0.12f, 8, 5);
    for (float side : {-1.0f, 1.0f}) {
        // The girder's top at 9.8 meets the rail's underside. The extra 1.5 of length pushes each
        // end 0.75 into the platforms, so no gap shows there.
        steel.Box({side * (outer + 0.05f), railTop - 0.55f, midZ}, {0.3f, 0.7f, length + 1.5f});
        // One lamp more than there are rows, because lamps stand half a pitch before each row and
        // after the last: nine a side, from z 8.5 to 40.5.
        for (int row = 0; row <= kRows; ++row) {
            float z = kFirstRowZ - kRowPitch / 2 + kRowPitch * static_cast<float>(row);
            ko::Vector3 base{side * (outer + 0.35f), railTop - 0.2f, z};
            steel.Add(post, base + ko::Vector3(0, 0.55f, 0));
            bulbs.Add(bulb, base + ko::Vector3(0, 1.2f, 0));
        }
    }
    steel.Build("Girders", at, SharedMaterial("Material/Mode3CrossBridge/Steel", kSteelColor), true);
    bulbs.Build("Lamps", at, SharedMaterial("Material/Mode3CrossBridge/Bulb", kLampColor, true), false);
}

// The platform runs from z 40.5 to 52.5 with its top at 10, level with the bridge and 0.2 below
// the start platform. Returns the marker that BuildStage hands to the stage logic.
ko::GameObject& FinishPlatform(ko::Transform* at) {
    auto body = SharedMaterial("Material/Mode3CrossBridge/Platform", kPlatformColor);
    auto top = SharedMaterial("Material/Mode3CrossBridge/FinishDeck", ko::Color::Hex(0x2E5E8C));
    auto gold = SharedMaterial("Material/Mode3CrossBridge/Finish", kFinishColor, true);
    const float z0 = kFinishZ - 2.0f, z1 = kFinishZ + 10.0f, half = 5.0f;
    const float midZ = (z0 + z1) / 2, depth = z1 - z0;
    SolidBlock("FinishPlatform", at, {0, kBridgeHeight - 0.4f, midZ}, {half * 2, 0.8f, depth}, body);
    Block("Deck", at, {0, kBridgeHeight - 0.02f, midZ}, {half * 2 - 0.3f, 0.06f, depth - 0.3f}, top, false);
    Block("Tower", at, {0, kBridgeHeight / 2 - 0.5f, midZ}, {4.0f, kBridgeHeight - 1.0f, 3.0f}, body);
    // The zone starts at the gold stripe, under an arch.
    const float zoneZ = kFinishZ - 1.0f;
    // The stripe's top at 10.04 stands clear of the deck's at 10.01, so it is not hidden.
    Block("FinishStripe", at, {0, kBridgeHeight + 0.02f, zoneZ}, {half * 2 - 0.3f, 0.04f, 0.4f}, gold, false);
    for (float side : {-1.0f, 1.0f})
        Cylinder("ArchPost", at, {side * (half - 0.5f), kBridgeHeight, zoneZ}, 0.22f, 3.6f, gold);
    // The beam's underside is at 13.5 and the posts end at 13.6, so they reach into it and leave
    // no seam.
    Block("ArchBeam", at, {0, kBridgeHeight + 3.7f, zoneZ}, {half * 2 - 0.6f, 0.4f, 0.4f}, gold);
    // Moved by 0.5 and shortened by 1, the side walls start at the stripe (z 41.5) and still end
    // with the platform at 52.5.
    for (float side : {-1.0f, 1.0f})
        SolidBlock("Wall", at, {side * (half - 0.1f), kBridgeHeight + 0.3f, midZ + 0.5f},
                   {0.2f, 0.6f, depth - 1.0f}, body);
    SolidBlock("EndWall", at, {0, kBridgeHeight + 0.3f, z1 - 0.1f}, {half * 2, 0.6f, 0.2f}, body);

    // An empty object with neither mesh nor collider: only its position counts, 1 unit beyond the
    // stripe at the middle of the deck.
    ko::GameObject& line = ko::GameObject::Create("EndLine", at);
    line.transform().SetPosition({0, kBridgeHeight, kFinishZ});
    return line;
}

void Water(ko::Transform* at) {
    auto water = SharedMaterial("Material/Mode3CrossBridge/Water", kWaterColor);
    ko::GameObject& obj = ko::GameObject::Create("Water", at);
    obj.transform().SetPosition({0, kWaterHeight, 25});
    // Far larger than the bridge, from z -75 to 125 and 80 to either side, so that its edges stay
    // distant.
    ko::MeshRenderer& r = ko::AddMeshRenderer(obj, ko::primitives::Plane(160, 200, 1), water);
    r.castShadows = false;
    // The box is 2 high and centred 1 below the surface, so its top is the water's surface. As a
    // trigger it reports a falling body without stopping it.
    auto& volume = obj.AddComponent<ko::BoxCollider>(ko::Vector3(160, 2, 200));
    volume.center = {0, -1.0f, 0};
    volume.isTrigger = true;

    ko::GameObject& sprayObj = ko::GameObject::Create("Spray", &obj.transform());
    auto& spray = sprayObj.AddComponent<ko::ParticleBurst>();
    // Starts from the dust preset and overrides what makes it read as water. Gravity alone would
    // let the fastest drop rise about 2 units (7 * 7 / 24) and the slowest about 0.4.
    spray.settings = ko::ParticleSettings::DustPuff();
    spray.settings.colors = {ko::Color(0.85f, 0.95f, 1.0f, 0.9f), ko::Color(0.55f, 0.85f, 0.95f, 0.8f)};
    spray.settings.direction = ko::Vector3::up();
    spray.settings.spreadAngle = 35;
    spray.settings.minSpeed = 3.0f;
    spray.settings.maxSpeed = 7.0f;
    spray.settings.gravity = {0, -12.0f, 0};
    spray.settings.minSize = 0.12f;
    spray.settings.maxSize = 0.3f;
    spray.settings.emitRadius = 0.4f;

    auto& splash = obj.AddComponent<WaterSplash>();
    splash.spray = &spray;
    splash.surfaceHeight = kWaterHeight;
    splash.audioSource = &obj.AddComponent<ko::AudioSource>();
    splash.splashClip = Sound(kSplashSound);
}

// Builds both kinds of panel. Only the object's name and the type differ, so the safe side cannot
// be told by its looks. The object's origin lies on the glass's upper face, which puts a panel
// placed at y 10 level with the rails.
ko::GameObject& Panel(const char* name, GlassType type, ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    // Covers the space from the glass's surface to 0.45 above it, where a jumper's feet arrive. It
    // only detects; the solid collider below does the carrying.
    auto& trigger = obj.AddComponent<ko::BoxCollider>(ko::Vector3(kPanelWidth, 0.45f, kPanelDepth));
    trigger.center = {0, 0.225f, 0};
    trigger.isTrigger = true;

    ko::GameObject& glass = ko::GameObject::Create("Glass", &obj.transform());
    // Lowered by half its thickness, so the top face is at the panel's own height.
    glass.transform().SetLocalPosition({0, -kGlassThickness / 2, 0});
    ko::MeshRenderer& renderer = ko::AddMeshRenderer(glass, GlassMesh(), GlassMaterial());
    renderer.castShadows = false;
    // Sits on the glass child, apart from the root's trigger, and BridgeItem gets both, so each
    // can be handled by itself.
    auto& stand = glass.AddComponent<ko::BoxCollider>(ko::Vector3(kPanelWidth, kGlassThickness, kPanelDepth));

    auto& shards = obj.AddComponent<ko::ParticleBurst>();
    shards.settings = ko::ParticleSettings::GlassShards(kGlassColor);

    auto& item = obj.AddComponent<BridgeItem>();
    item.type = type;
    item.meshRenderer = &renderer;
    item.mBoxCollider = &trigger;
    item.mStandCollider = &stand;
    item.mAudioSource = &obj.AddComponent<ko::AudioSource>();
    item.breakClip = Sound(ko::sounds::kShatter);
    item.flashClip = Sound(kFlashSound);
    return obj;
}

}  // namespace

// The splash and the flash are made by this mode's own functions; any other path goes to the
// platform's generator.
ko::AudioClipPtr Sound(std::string_view path) {
    return scene_kit::Sound(path, [](std::string_view p) -> std::shared_ptr<ko::AudioClip> {
        if (p == kSplashSound) return MakeSplashSound();
        if (p == kFlashSound) return MakeFlashSound();
        return ko::sounds::Generate(p);
    });
}

// The root stays at the origin, which the batched meshes rely on. The finish platform comes last
// because its end line is the result.
ko::GameObject& BuildSet() {
    ko::GameObject& root = ko::GameObject::Create("Set");
    ko::Transform* at = &root.transform();
    StartPlatform(at);
    Frame(at);
    Water(at);
    return FinishPlatform(at);
}

ko::GameObject& NormalBridgeItem(ko::Transform* parent) {
    return Panel("NormalBridgeItem", GlassType::Normal, parent);
}

ko::GameObject& TemperingBridgeItem(ko::Transform* parent) {
    return Panel("TemperingBridgeItem", GlassType::Tempering, parent);
}

// Two glowing pieces and no collider, so a flash cannot carry or block a jumper.
ko::GameObject& BridgeLightFlash(ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create("BridgeLight", parent);
    auto flash = SharedMaterial("Material/Mode3CrossBridge/Flash", kFlashColor, true);
    ko::GameObject& face = ko::GameObject::Create("Face", &obj.transform());
    // The plate spans 0.005 to 0.055 above the flash's origin, so it does not coincide with a
    // glass top at that height, and its extra 0.1 of width covers the glass's edges.
    face.transform().SetLocalPosition({0, 0.03f, 0});
    ko::AddMeshRenderer(face, ko::primitives::Cube({kPanelWidth + 0.1f, 0.05f, kPanelDepth + 0.1f}), flash)
        .castShadows = false;
    // A soft column of light over the panel, so the far rows read from the platform too.
    auto beam =
        SharedMaterial("Material/Mode3CrossBridge/Beam", ko::Color(0.55f, 1.0f, 0.65f, 0.5f), true, true);
    ko::GameObject& column = ko::GameObject::Create("Beam", &obj.transform());
    // Half of the column's height of 4, so that it rises from the origin instead of passing down
    // through the panel.
    column.transform().SetLocalPosition({0, 2.0f, 0});
    ko::AddMeshRenderer(column, ko::primitives::Cylinder(1.25f, 4.0f, 12), beam).castShadows = false;
    return obj;
}

// Uses the panel's own mesh and material, so it can stand in for the glass unnoticed. The mesh is
// centred on this object, whereas a panel's glass hangs 0.06 below the panel's origin; the two
// coincide only if the debris is placed at the glass's centre.
ko::GameObject& BridgeDebrisPiece(ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create("BridgeDebris", parent);
    ko::MeshRenderer& renderer = ko::AddMeshRenderer(obj, GlassMesh(), GlassMaterial());
    renderer.castShadows = false;
    auto& shatter = obj.AddComponent<ko::MeshShatter>();
    shatter.SetVoronoi(9, 0.35f);
    // The fragments get colliders but no rigid bodies, so the shatter's settings alone do not make
    // them fall.
    shatter.settings.fragments.addColliders = true;
    shatter.settings.fragments.addRigidbodies = false;
    shatter.settings.fragments.interiorColor = ko::Color(0.85f, 1.0f, 1.0f);
    auto& debris = obj.AddComponent<BridgeDebris>();
    debris.mShatter = &shatter;
    debris.mMeshRenderer = &renderer;
    return obj;
}

}  // namespace glass_bridge_content
