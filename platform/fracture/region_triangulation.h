#pragma once
// Triangulates a plane region bounded by closed loops: counter-clockwise loops are outlines,
// clockwise ones holes (a hole goes to the smallest outline around it). Holes are bridged into
// their outline and the result is cut by ear clipping.
//
// The triangles' edges always add up to exactly the loops' edges (every cut edge is used once
// each way), even for collinear points or loops that numerical noise has bent out of shape, so
// a cap built from them closes a surface without a gap. Collinear corners give zero-area
// triangles, which the caller may drop when it draws.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace ko {

// `loops` hold indices into `points`; the triangles come back as indices into `points`.
std::vector<std::array<uint32_t, 3>> TriangulateRegion(const std::vector<Vector2>& points,
                                                       const std::vector<std::vector<uint32_t>>& loops);

}  // namespace ko
