/*
 * Builds radial or Voronoi cells for a solid and clips the uncut original against each one with a
 * single reused clipper, keeping every result of real volume together with its centroid.
 */
#include "platform/fracture/mesh_splitter.h"

#include <algorithm>
#include <cmath>

namespace ko {

float CutEpsilon(const FractureSolid& solid) {
    Vector3 size = solid.bounds().size();
    // A solid 2 units across gets 2e-5; below 0.01 units the floor of 1e-7 takes over, so the
    // tolerance never reaches zero.
    return std::max(1e-5f * std::max({size.x, size.y, size.z}), 1e-7f);
}

std::vector<FracturePiece> SplitSolid(const FractureSolid& solid, const FractureSettings& settings,
                                      Vector3 radialAxis, Vector3 radialCenter, FractureRandom& random) {
    std::vector<FracturePiece> pieces;
    if (solid.empty()) return pieces;
    std::vector<FractureCell> cells;
    if (settings.type == FractureType::Radial) {
        cells = RadialCells(settings.radial, radialAxis, radialCenter, random);
    } else {
        int count = std::clamp(settings.voronoi.cells, 1, kMaxFractureCells);
        cells = VoronoiCells(VoronoiSeeds(solid, settings.voronoi, count, random));
    }
    float eps = CutEpsilon(solid);
    // Absolute, because the speck test below scales with it and a negative total would turn that
    // cutoff negative.
    float total = std::fabs(solid.Volume());
    SolidClipper clipper;
    for (const FractureCell& cell : cells) {
        FracturePiece piece;
        piece.solid = clipper.Clip(solid, cell, eps);
        if (piece.solid.empty()) continue;
        FractureSolid::MassProperties mass = piece.solid.Mass();
        piece.volume = mass.volume;
        if (piece.volume <= 1e-6f * total) continue;  // grazed a corner: nothing to hold
        piece.center = mass.centroid;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace ko
