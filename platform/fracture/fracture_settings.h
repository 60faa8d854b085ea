#pragma once
// How a mesh is split. A radial fracture cuts sectors about an axis (a centre piece, rings of
// pieces, then the outer pieces out to the rim); a Voronoi fracture cuts the cells around
// seed points scattered inside the mesh. Every piece comes out as its own closed mesh, the
// cut faces included.
#include <cstdint>
#include <optional>

#include "platform/engine/math.h"

namespace ko {

enum class FractureType : uint8_t { Radial = 0, Voronoi = 1 };

// Counts are kept to what a frame can afford to cut (and draw).
inline constexpr int kMaxFractureRays = 64;
inline constexpr int kMaxFractureRings = 16;
inline constexpr int kMaxFractureCells = 64;

struct RadialFractureSettings {
    int rays = 6;                  // sectors about the axis, 1 .. kMaxFractureRays
    int rings = 0;                 // rings of pieces between the centre piece and the outer pieces
    float radius = 0.0f;           // the centre piece reaches this far from the axis; 0: none
    float fragmentSize = 0.5f;     // radial depth of one ring, in world units
    float divergence = 0.0f;       // 0..1: each ray turns by up to half this share of a sector
    float startAngle = 0.0f;       // degrees: where the first ray points
    Vector3 axis = Vector3::up();  // the axis the sectors turn about (world space, or local below)
    bool axisInWorldSpace = true;
    std::optional<Vector3> center;  // where the axis passes, in the mesh's frame; unset: its bounds' centre
};

struct VoronoiFractureSettings {
    int cells = 8;  // 1 .. kMaxFractureCells
    // 0..1: pulls the seeds towards the centre, so the pieces there come out smaller.
    float centerBias = 0.0f;
    // Flat meshes (glass panels, candy) seed on their middle plane, so every cut goes through the
    // whole thickness instead of peeling off thin layers.
    bool flatSeedsForFlatMeshes = true;
};

// What each fragment object gets.
struct FragmentSettings {
    bool addColliders = true;     // a convex mesh collider from the fragment's corners
    bool addRigidbodies = false;  // a body with the source body's velocity, if it has one
    // Mass shared out by volume; 0: the source body's mass, or 1 without one.
    float totalMass = 0.0f;
    Color interiorColor = Color::white();  // tint of the cut faces (a vertex colour)
};

struct FractureSettings {
    FractureType type = FractureType::Voronoi;
    RadialFractureSettings radial;
    VoronoiFractureSettings voronoi;
    FragmentSettings fragments;
};

}  // namespace ko
