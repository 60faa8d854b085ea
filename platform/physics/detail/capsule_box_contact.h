#pragma once
// Internal to platform/physics: an exact contact between a capsule and a box for Bullet's
// dispatcher, in place of its general convex path (an iterative closest-point search) for
// the most common pair of the game: a figure standing on a floor, a panel or a wall (a
// capsule, or a body's compound of one capsule).
//
// The capsule's axis against the box's core (the box less its margin) is a convex
// piecewise-quadratic problem solved in closed form; Bullet's rounded box (core plus margin)
// and the capsule's radius then give the distance. Where the axis enters the core, the push
// out goes through the nearest face from the axis's deepest point, as Bullet's own sphere
// against box does for a sphere's centre inside the box.
#include <btBulletCollisionCommon.h>

namespace ko::physics_detail {

// The closest points of the segment a + t d (t in [0, 1]) and the box |x_i| <= half_i, in the
// box's frame; the squared distance between them (0 where the segment enters the box).
btScalar SegmentBoxClosest(const btVector3& a, const btVector3& d, const btVector3& half,
                           btVector3& onSegment, btVector3& onBox);

// Makes the capsule-box algorithm for either order of the pair. Registered on a dispatcher
// only when it fits the dispatcher's algorithm pool. For a compound against a box, a body of
// one capsule gets it directly (no compound pass around one child); any other compound gets
// `general`, Bullet's own.
struct CapsuleBoxCreateFunc : btCollisionAlgorithmCreateFunc {
    btCollisionAlgorithmCreateFunc* general = nullptr;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override;
    static int AlgorithmSize();
};

}  // namespace ko::physics_detail
