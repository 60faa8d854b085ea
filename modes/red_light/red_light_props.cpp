// The field and its furniture: the floor with its lines and walls, the spawn and end areas,
// the gun towers and the shot tracer.
#include <cmath>

#include "modes/red_light/bullet_line_logic.h"
#include "modes/red_light/end_point_area.h"
#include "modes/red_light/red_light_parts.h"
#include "modes/red_light/start_gate.h"
#include "modes/scene_kit/blocks.h"
#include "platform/audio/generated_sounds.h"
#include "platform/physics/collider.h"
#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_burst.h"
#include "platform/render/primitives.h"

namespace red_light_content {

namespace {

// A flat strip lying on the floor.
void Strip(const std::string& name, ko::Transform* parent, float x, float width,
           const ko::MaterialPtr& material) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetPosition({x, 0.012f, 0});
    ko::MeshRenderer& r =
        ko::AddMeshRenderer(obj, ko::primitives::Plane(width, kFieldHalfWidth * 2, 1), material);
    r.castShadows = false;
}

ko::GameObject& Area(const std::string& name, ko::Vector3 centre, ko::Vector3 scale, ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create(name, parent);
    obj.transform().SetPosition(centre);
    obj.transform().SetLocalScale(scale);
    return obj;
}

}  // namespace

Field BuildField() {
    Field field;
    ko::GameObject& root = ko::GameObject::Create("Field");
    ko::Transform* at = &root.transform();
    auto floorMat = SharedMaterial("Material/Mode2CrossRoad/Floor", kFloorColor);
    auto stripeMat = SharedMaterial("Material/Mode2CrossRoad/Stripe", kStripeColor);
    auto wallMat = SharedMaterial("Material/Mode2CrossRoad/Wall", kWallColor);
    auto startMat = SharedMaterial("Material/Mode2CrossRoad/Start", kStartColor);
    auto finishMat = SharedMaterial("Material/Mode2CrossRoad/Finish", kFinishColor);

    // The floor runs from under the camera's first view to behind the doll, a little wider than
    // the field; the runners walk the part between the end walls.
    const float floorWidth = kFieldHalfWidth * 2 + 3;
    ko::GameObject& floor = scene_kit::SolidBlock("Floor", at, {-5, -0.5f, 0}, {72, 1, floorWidth}, floorMat);
    floor.GetComponent<ko::MeshRenderer>()->castShadows = false;
    field.floors.emplace_back(ko::Vector3(0, -0.5f, 0), ko::Vector3(56, 1, floorWidth));

    // Pace marks every ten units between the lines.
    for (float x = -10; x <= 10; x += 10) Strip("Pace", at, x, 0.35f, stripeMat);
    Strip("StartStripe", at, kStartX - 0.25f, 0.5f, startMat);

    // Low walls along both sides and across both ends keep everybody on the field.
    const float wallX0 = -40.0f, wallX1 = 26.8f;  // the back wall stays out of the camera's view
    for (float side : {-1.0f, 1.0f}) {
        ko::Vector3 c{(wallX0 + wallX1) / 2, 0.3f, side * (kFieldHalfWidth + 0.25f)};
        ko::Vector3 s{wallX1 - wallX0, 0.6f, 0.5f};
        scene_kit::SolidBlock(side < 0 ? "WallRight" : "WallLeft", at, c, s, wallMat);
        field.obstacles.emplace_back(c, s);
    }
    for (float x : {wallX0 - 0.15f, wallX1 + 0.15f}) {
        ko::Vector3 c{x, 0.3f, 0}, s{0.3f, 0.6f, kFieldHalfWidth * 2 + 1};
        scene_kit::SolidBlock(x < 0 ? "WallBack" : "WallEnd", at, c, s, wallMat);
        field.obstacles.emplace_back(c, s);
    }

    // The start line: a low wall with the collider that holds everybody back; it sinks at the start.
    ko::GameObject& start = ko::GameObject::Create("StartLine", at);
    start.transform().SetPosition({kStartX, 0, 0});
    // The wall stands just past the line, so runners waiting on the line do not stand in it.
    const ko::Vector3 wallCentre{0.45f, 0.4f, 0};
    auto& gate = start.AddComponent<ko::BoxCollider>(ko::Vector3(0.4f, 0.8f, kFieldHalfWidth * 2));
    gate.center = wallCentre;
    ko::GameObject& wall = ko::GameObject::Create("Wall", &start.transform());
    wall.transform().SetLocalPosition(wallCentre);
    ko::AddMeshRenderer(wall, ko::primitives::Cube({0.4f, 0.8f, kFieldHalfWidth * 2}), startMat);
    start.AddComponent<StartGate>().visual = &wall.transform();
    field.startLine = &start;

    // The finish line: a red stripe between two posts.
    ko::GameObject& finish = ko::GameObject::Create("EndLine", at);
    finish.transform().SetPosition({kFinishX, 0, 0});
    Strip("FinishStripe", &finish.transform(), kFinishX + 0.3f, 0.6f, finishMat);
    for (float side : {-1.0f, 1.0f}) {
        ko::GameObject& post = ko::GameObject::Create("Post", &finish.transform());
        post.transform().SetPosition({kFinishX, 1.25f, side * (kFieldHalfWidth + 0.25f)});
        ko::AddMeshRenderer(post, ko::primitives::Cylinder(0.18f, 2.5f, 10), finishMat);
    }
    field.endLine = &finish;

    field.endPointArea = &Area("EndPointArea", kEndPointCentre, kEndPointScale, at);
    field.endPointArea->AddComponent<EndPointArea>();
    return field;
}

std::vector<ko::Transform*> BuildGuns() {
    std::vector<ko::Transform*> muzzles;
    auto towerMat = SharedMaterial("Material/Mode2CrossRoad/Tower", ko::Color::Hex(0x4A5160));
    auto gunMat = SharedMaterial("Material/Mode2CrossRoad/Gun", ko::Color::Hex(0x22252B));
    struct Tower {
        ko::Vector3 base;
        float height;
    };
    // Two towers beside the doll and a tall mast behind it.
    const Tower towers[] = {{{29, 0, -6.5f}, 6.0f}, {{29, 0, 6.5f}, 6.0f}, {{31, 0, 0}, 8.5f}};
    for (const Tower& t : towers) {
        ko::GameObject& tower = ko::GameObject::Create("GunTower");
        tower.transform().SetPosition(t.base + ko::Vector3(0, t.height / 2, 0));
        ko::AddMeshRenderer(tower, ko::primitives::Cylinder(0.22f, t.height, 8), towerMat);
        ko::GameObject& gun = ko::GameObject::Create("Gun");
        gun.transform().SetPosition(t.base + ko::Vector3(-0.3f, t.height + 0.25f, 0));
        ko::AddMeshRenderer(gun, ko::primitives::Cube({1.0f, 0.35f, 0.4f}), gunMat);
        ko::GameObject& muzzle = ko::GameObject::Create("Muzzle", &gun.transform());
        muzzle.transform().SetLocalPosition({-0.55f, 0, 0});
        muzzles.push_back(&muzzle.transform());
    }
    return muzzles;
}

ko::GameObject& BulletLine(ko::Transform* parent) {
    ko::GameObject& obj = ko::GameObject::Create("BulletLine", parent);
    auto& line = obj.AddComponent<ko::LineRenderer>();
    // Thick and hot enough to read from the start line down the whole field.
    line.width = 0.16f;
    line.color = ko::Color(1.0f, 0.96f, 0.7f, 1.0f);
    auto& audio = obj.AddComponent<ko::AudioSource>();
    audio.volume = 0.8f;
    auto& puff = obj.AddComponent<ko::ParticleBurst>();
    puff.settings = ko::ParticleSettings::DustPuff();
    // A hit that reads at forty metres: a burst of white and hot red.
    puff.settings.colors = {ko::Color(1.0f, 1.0f, 1.0f, 0.95f), ko::Color(1.0f, 0.35f, 0.3f, 0.9f),
                            ko::Color(1.0f, 0.8f, 0.4f, 0.9f)};
    puff.settings.minSize = 0.25f;
    puff.settings.maxSize = 0.55f;
    puff.settings.maxSpeed = 3.4f;
    puff.settings.spreadAngle = 180.0f;
    auto& logic = obj.AddComponent<BulletLineLogic>();
    logic.shotClip = Sound(ko::sounds::kShot);
    return obj;
}

}  // namespace red_light_content
