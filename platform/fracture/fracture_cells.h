#pragma once
// The convex cells a fracture cuts a solid into, each a list of half-spaces in the solid's frame.
#include <vector>

#include "platform/engine/random.h"
#include "platform/fracture/fracture_settings.h"
#include "platform/fracture/fracture_solid.h"
#include "platform/fracture/solid_clip.h"

namespace ko {

using FractureCell = std::vector<HalfSpace>;

// Draws from a seeded generator object, or from the global source when there is none.
class FractureRandom {
public:
    explicit FractureRandom(SeededRandom* seeded = nullptr) : seeded_(seeded) {}
    float Range(float lo, float hi) { return seeded_ ? seeded_->Range(lo, hi) : Random::Range(lo, hi); }

private:
    SeededRandom* seeded_;
};

// Radial cells about `axis` through `center`: the centre piece first (when the settings have
// one), then sector by sector from the first ray round, each from the inside out. Rings and the
// centre piece need at least three rays; with fewer the sectors reach from the axis to the rim.
std::vector<FractureCell> RadialCells(const RadialFractureSettings& settings, Vector3 axis, Vector3 center,
                                      FractureRandom& random);

// `count` seed points inside `solid`, kept apart from each other; fewer when the solid is too
// small or thin to hold them.
std::vector<Vector3> VoronoiSeeds(const FractureSolid& solid, const VoronoiFractureSettings& settings,
                                  int count, FractureRandom& random);

// The cell of every seed: the points nearer to it than to any other seed.
std::vector<FractureCell> VoronoiCells(const std::vector<Vector3>& seeds);

}  // namespace ko
