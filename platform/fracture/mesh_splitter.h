#pragma once
// The geometry of a fracture, without scene objects: a solid cut into closed pieces.
#include <vector>

#include "platform/fracture/fracture_cells.h"
#include "platform/fracture/fracture_settings.h"
#include "platform/fracture/fracture_solid.h"

namespace ko {

struct FracturePiece {
    FractureSolid solid;  // in the frame of the solid that was split
    Vector3 center;       // the centre of its volume
    float volume = 0;
};

// Cuts `solid` as `settings` say. A radial fracture turns about `radialAxis` through
// `radialCenter` (both in the solid's frame). Cells that miss the solid, or keep only a speck of
// it, give no piece.
std::vector<FracturePiece> SplitSolid(const FractureSolid& solid, const FractureSettings& settings,
                                      Vector3 radialAxis, Vector3 radialCenter, FractureRandom& random);

// The cut tolerance for a solid of this size: points this close to a cut count as on it.
float CutEpsilon(const FractureSolid& solid);

}  // namespace ko
