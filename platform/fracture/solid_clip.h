#pragma once
// Cutting a closed solid with a plane: the part on the kept side stays, and the cut is closed
// with a cap (interior faces) that shares the cut's vertices exactly, so the piece is closed
// again and can be cut further. A convex cell is a list of half-spaces, cut one after another.
#include <memory>
#include <vector>

#include "platform/fracture/fracture_solid.h"

namespace ko {

// The points p with Dot(normal, p) <= offset.
struct HalfSpace {
    Vector3 normal;
    float offset = 0;
};

// Cuts solids with working buffers that it keeps from one cut to the next, so the many cuts of
// a fracture (every cell, every plane) do not allocate each time.
class SolidClipper {
public:
    SolidClipper();
    ~SolidClipper();

    // The part of `solid` inside every half-space of `cell`. Points within `epsilon` of a plane
    // count as on it. An empty solid when nothing of volume is left.
    FractureSolid Clip(const FractureSolid& solid, const std::vector<HalfSpace>& cell, float epsilon);

private:
    struct Work;
    std::unique_ptr<Work> work_;
};

// The part of `solid` inside `keep`. Points within `epsilon` of the plane count as on it.
// An empty solid when nothing of volume is left.
FractureSolid ClipSolid(const FractureSolid& solid, const HalfSpace& keep, float epsilon);

// The part of `solid` inside every half-space.
FractureSolid ClipSolid(const FractureSolid& solid, const std::vector<HalfSpace>& cell, float epsilon);

}  // namespace ko
