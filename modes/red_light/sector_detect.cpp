/*
 * Builds the fan mesh once at start and, separately, runs a cone test every frame until its first
 * hit. The two share only the object's transform: each has its own angle and radius, so changing
 * one leaves the other as it was. A hit clears needDetecting, and Update then stops testing.
 */
#include "modes/red_light/sector_detect.h"

#include <cmath>

namespace {
constexpr float kFanAngle = 45.0f;
constexpr float kFanRadius = 40.0f;
constexpr float kDetectAngle = 60.0f;
constexpr float kDetectRadius = 4.0f;
}  // namespace

void SectorDetect::Start() {
    meshFilter = GetComponent<ko::MeshFilter>();
    meshRenderer = GetComponent<ko::MeshRenderer>();
    if (meshFilter)
        meshFilter->mesh = ToDrawSectorSolid(transform(), ko::Vector3::zero(), kFanAngle, kFanRadius);
}

void SectorDetect::Update() {
    if (needDetecting) Detect();
}

bool SectorDetect::Detect() {
    if (!attacked || !UmbrellaAttact(transform(), attacked->transform(), kDetectAngle, kDetectRadius))
        return false;
    needDetecting = false;
    ko::Debug::Log("SectorDetect: " + attacked->name + " is inside the fan");
    return true;
}

bool SectorDetect::UmbrellaAttact(const ko::Transform& attacker, const ko::Transform& attacked, float angle,
                                  float radius) {
    ko::Vector3 to = attacked.position() - attacker.position();
    // Both limits are strict: with 60 and 4, a target 29 degrees off forward and 3.9 units away
    // passes, but one at 4 units does not.
    return ko::Vector3::Angle(attacker.forward(), to) < angle / 2 && to.magnitude() < radius;
}

ko::MeshPtr SectorDetect::ToDrawSectorSolid(const ko::Transform& t, ko::Vector3 center, float angle,
                                            float radius) {
    // The object's forward in its own frame is +z; the rim runs from its left to its right so
    // the triangles face up.
    ko::Vector3 forward = t.InverseTransformDirection(t.forward()).normalized();
    auto mesh = std::make_shared<ko::Mesh>();
    mesh->name = "Mesh/SectorDetect";
    mesh->positions.push_back(center);
    for (int k = 0; k < kRimPoints; ++k) {
        // Dividing by kRimPoints - 1 puts a point on both edges: for 45 degrees, k = 0 gives -22.5
        // and k = 99 gives 22.5.
        float a = -angle / 2 + angle * static_cast<float>(k) / static_cast<float>(kRimPoints - 1);
        mesh->positions.push_back(center +
                                  ko::Quaternion::AngleAxis(a, ko::Vector3::up()) * forward * radius);
    }
    // Vertex 0 is the centre and the rim is 1 to 100, so the last triangle, at k = 99, ends on the
    // last vertex.
    for (uint32_t k = 1; k < static_cast<uint32_t>(kRimPoints); ++k) {
        mesh->indices.insert(mesh->indices.end(), {0u, k, k + 1});
    }
    mesh->normals.assign(mesh->positions.size(), ko::Vector3::up());
    mesh->RecalculateBounds();
    return mesh;
}
