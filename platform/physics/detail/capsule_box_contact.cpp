/*
 * Finds the contact between a capsule and a box and hands it to Bullet's contact cache. The create
 * function places a CapsuleBoxAlgorithm in the dispatcher's memory. On each pass the algorithm
 * brings the capsule's axis into the box's frame and asks SegmentBoxClosest for the closest
 * points. Normal and depth come from those points, or from FaceDepth when the axis enters the
 * core. The manifold is kept between passes; the algorithm refreshes, reports and releases it only
 * if it obtained it itself.
 */
#include "platform/physics/detail/capsule_box_contact.h"

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <LinearMath/btPoolAllocator.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace ko::physics_detail {

// Cuts the segment at the face planes, minimises each piece's quadratic and keeps the least. With
// half (1, 1, 1), a = (3, 0, 0) and d = (-4, 0, 0) the cuts are 0, 0.5 and 1; the first piece has
// num = -8 and den = 16, so t = 0.5 and the distance is 0 at the face x = 1.
btScalar SegmentBoxClosest(const btVector3& a, const btVector3& d, const btVector3& half,
                           btVector3& onSegment, btVector3& onBox) {
    // Where the segment crosses a face plane, which axes are clamped and to which face
    // changes; between two such crossings the squared distance is one quadratic in t.
    std::array<btScalar, 8> cuts{};
    size_t n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (btScalar face : {-half[i], half[i]}) {
            btScalar t = (face - a[i]) / d[i];
            // Strictly inside, as 0 and 1 are added on their own; two faces on three axes then
            // make at most the eight entries cuts can hold.
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    for (size_t i = 1; i < n; ++i)  // at most eight: insertion
        for (size_t j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
    btScalar best = BT_LARGE_FLOAT, bestT = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        btScalar t0 = cuts[k], t1 = cuts[k + 1];
        if (t1 < t0) continue;
        // No axis changes its clamped state within a piece, so the midpoint speaks for the whole
        // of it, while the ends may lie right on a face plane.
        btVector3 mid = a + d * ((t0 + t1) * btScalar(0.5));
        btScalar num = 0, den = 0;
        btVector3 target;
        bool clamped[3];
        for (int i = 0; i < 3; ++i) {
            clamped[i] = mid[i] < -half[i] || mid[i] > half[i];
            target[i] = mid[i] < -half[i] ? -half[i] : half[i];
            if (!clamped[i]) continue;
            num += (a[i] - target[i]) * d[i];
            den += d[i] * d[i];
        }
        // den is zero when no clamped axis moves along the segment: the distance is then constant
        // over the piece, and its start will do.
        btScalar t = den > 0 ? std::clamp(-num / den, t0, t1) : t0;
        btVector3 p = a + d * t;
        btScalar f = 0;
        for (int i = 0; i < 3; ++i)
            if (clamped[i]) f += (p[i] - target[i]) * (p[i] - target[i]);
        // Strict, so among equal distances the earliest t stays: a segment through the box reports
        // where it enters.
        if (f < best) {
            best = f;
            bestT = t;
        }
    }
    onSegment = a + d * bestT;
    for (int i = 0; i < 3; ++i) onBox[i] = std::clamp(onSegment[i], -half[i], half[i]);
    return (onSegment - onBox).length2();
}

namespace {

// How deep `p` (inside the box) lies under its nearest face; that face's outward normal and
// p moved onto it. The faces in the order Bullet's sphere-box test takes them.
btScalar FaceDepth(const btVector3& p, const btVector3& half, btVector3& normal, btVector3& onFace) {
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i)
        for (btScalar side : {btScalar(1), btScalar(-1)}) {
            btScalar depth = half[i] - side * p[i];
            // On a tie the earlier face stays, in the order +x, -x, +y, -y, +z, -z: the centre of
            // a cube goes out through +x.
            if (depth >= least) continue;
            least = depth;
            normal.setZero();
            normal[i] = side;
            onFace = p;
            onFace[i] = side * half[i];
        }
    return least;
}

// The capsule a side of the pair stands for: its own shape, or the one child of a body's
// compound (a figure's capsule sits off the body's origin); null for anything else.
const btCapsuleShape* CapsuleOf(const btCollisionObjectWrapper& side, btTransform& pose) {
    const btCollisionShape* shape = side.getCollisionShape();
    pose = side.getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (compound->getNumChildShapes() != 1) return nullptr;
        pose = pose * compound->getChildTransform(0);
        shape = compound->getChildShape(0);
    }
    return shape->getShapeType() == CAPSULE_SHAPE_PROXYTYPE ? static_cast<const btCapsuleShape*>(shape)
                                                            : nullptr;
}

bool Inside(const btVector3& p, const btVector3& half) {
    return std::fabs(p.x()) <= half.x() && std::fabs(p.y()) <= half.y() && std::fabs(p.z()) <= half.z();
}

// swapped_ means the box comes first. It is settled at construction, so processCollision needs the
// pair in that same order. own_ marks a manifold this object obtained and must give back.
class CapsuleBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    CapsuleBoxAlgorithm(btPersistentManifold* mf, const btCollisionAlgorithmConstructionInfo& ci,
                        const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        bool swapped)
        : btActivatingCollisionAlgorithm(ci, body0, body1), manifold_(mf), swapped_(swapped) {
        const btCollisionObject* capsule = (swapped ? body1 : body0)->getCollisionObject();
        const btCollisionObject* box = (swapped ? body0 : body1)->getCollisionObject();
        // A manifold handed in through ci is used as it is. Otherwise one is taken only if the
        // dispatcher wants the pair to collide; if not, manifold_ stays null and processCollision
        // does nothing.
        if (!manifold_ && m_dispatcher->needsCollision(capsule, box)) {
            manifold_ = m_dispatcher->getNewManifold(capsule, box);
            own_ = true;
        }
    }
    ~CapsuleBoxAlgorithm() override {
        if (own_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }
    CapsuleBoxAlgorithm(const CapsuleBoxAlgorithm&) = delete;
    CapsuleBoxAlgorithm& operator=(const CapsuleBoxAlgorithm&) = delete;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo&, btManifoldResult* result) override {
        if (!manifold_) return;
        const btCollisionObjectWrapper* capsuleWrap = swapped_ ? body1 : body0;
        const btCollisionObjectWrapper* boxWrap = swapped_ ? body0 : body1;
        btTransform capsulePose;
        const btCapsuleShape* capsule = CapsuleOf(*capsuleWrap, capsulePose);
        const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
        result->setPersistentManifold(manifold_);
        if (!capsule) return;  // the body's shape was rebuilt into something else

        const btTransform& boxPose = boxWrap->getWorldTransform();
        btVector3 axis(0, 0, 0);
        axis[capsule->getUpAxis()] = capsule->getHalfHeight();
        btVector3 a = boxPose.invXform(capsulePose(-axis));
        btVector3 b = boxPose.invXform(capsulePose(axis));
        const btVector3& half = box->getHalfExtentsWithoutMargin();
        btScalar reach = capsule->getRadius() + box->getMargin();
        // Distances run from bare axis to bare core, so radius and margin come off later. The
        // breaking threshold lets a point in slightly before the surfaces meet, with a positive
        // depth.
        btScalar contactDistance = reach + manifold_->getContactBreakingThreshold();

        btVector3 onSegment, onBox;
        btScalar dist2 = SegmentBoxClosest(a, b - a, half, onSegment, onBox);
        if (dist2 <= contactDistance * contactDistance) {
            btVector3 normal;
            btScalar distance;
            if (dist2 <= SIMD_EPSILON) {
                // The axis enters the core: out through the face nearest its deepest point.
                btVector3 deepest = onSegment;
                btScalar deepestDepth = -BT_LARGE_FLOAT;
                btVector3 d = b - a;
                btScalar along =
                    d.length2() > 0 ? std::clamp(-a.dot(d) / d.length2(), btScalar(0), btScalar(1)) : 0;
                // The candidates are both ends, the point nearest the box's centre and the entry
                // point. Those outside the core are skipped; deepest starts as the entry point in
                // case rounding puts even that just outside.
                for (const btVector3& p : {a, b, btVector3(a + d * along), onSegment}) {
                    if (!Inside(p, half)) continue;
                    btVector3 n, f;
                    btScalar depth = FaceDepth(p, half, n, f);
                    if (depth > deepestDepth) {
                        deepestDepth = depth;
                        deepest = p;
                    }
                }
                // Negative, as the axis has to travel back this far to reach the face: 0.2 under
                // it, with a reach of 0.54, gives a final depth of -0.74.
                distance = -FaceDepth(deepest, half, normal, onBox);
            } else {
                distance = std::sqrt(dist2);
                normal = (onSegment - onBox) / distance;
            }
            btVector3 worldNormal = boxPose.getBasis() * normal;
            btVector3 pointOnBox = boxPose(onBox + normal * box->getMargin());
            // Negative when the surfaces overlap. Moving pointOnBox by this much along worldNormal
            // lands on the capsule's surface, the point needed when the capsule is the manifold's
            // second body.
            btScalar depth = distance - reach;
            // Bullet's point is on the manifold's second body, its normal pointing from it.
            if (manifold_->getBody1() == boxWrap->getCollisionObject())
                result->addContactPoint(worldNormal, pointOnBox, depth);
            else
                result->addContactPoint(-worldNormal, pointOnBox + worldNormal * depth, depth);
        }
        // Also runs when nothing was added, so that points from earlier passes follow the bodies
        // or drop out once they part. A borrowed manifold is left alone.
        if (own_ && manifold_->getNumContacts()) result->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;  // continuous collision goes through the bodies' swept spheres
    }

    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && own_) manifolds.push_back(manifold_);
    }

private:
    btPersistentManifold* manifold_ = nullptr;
    bool own_ = false;
    bool swapped_ = false;
};

}  // namespace

btCollisionAlgorithm* CapsuleBoxCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                                     const btCollisionObjectWrapper* body0,
                                                                     const btCollisionObjectWrapper* body1) {
    btTransform unused;
    // With general set, a side that CapsuleOf does not recognise goes to it. Without it the
    // capsule side is not checked here but in processCollision.
    if (general && !CapsuleOf(*(m_swapped ? body1 : body0), unused))
        return general->CreateCollisionAlgorithm(ci, body0, body1);
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CapsuleBoxAlgorithm));
    return new (mem) CapsuleBoxAlgorithm(ci.m_manifold, ci, body0, body1, m_swapped);
}

int CapsuleBoxCreateFunc::AlgorithmSize() {
    return static_cast<int>(sizeof(CapsuleBoxAlgorithm));
}

}  // namespace ko::physics_detail
