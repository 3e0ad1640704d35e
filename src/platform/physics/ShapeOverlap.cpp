#include "platform/physics/ShapeOverlap.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// Added to the rotation terms of the box test, so that nearly parallel edges, whose cross
// product is close to zero, cannot report a false separation.
constexpr float kParallelSlack = 1e-6f;

// The separating-axis test of two oriented boxes: the three face axes of each and the nine
// edge cross products. Works in A's frame.
bool BoxesOverlap(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB) {
    const btMatrix3x3& basisA = poseA.getBasis();
    const btMatrix3x3 r = basisA.transposeTimes(poseB.getBasis());         // B's axes in A's frame
    const btVector3 t = (poseB.getOrigin() - poseA.getOrigin()) * basisA;  // B's centre in A's frame
    float absR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) absR[i][j] = std::abs(r[i][j]) + kParallelSlack;
    for (int i = 0; i < 3; ++i) {
        const float rb = halfB[0] * absR[i][0] + halfB[1] * absR[i][1] + halfB[2] * absR[i][2];
        if (std::abs(t[i]) > halfA[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float ra = halfA[0] * absR[0][j] + halfA[1] * absR[1][j] + halfA[2] * absR[2][j];
        const float tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(tj) > ra + halfB[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // Axis A_i × B_j.
            const float ra = halfA[i1] * absR[i2][j] + halfA[i2] * absR[i1][j];
            const float rb = halfB[j1] * absR[i][j2] + halfB[j2] * absR[i][j1];
            const float tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(tl) > ra + rb) return false;
        }
    }
    return true;
}

bool IsSphere(const btCollisionShape& s) { return s.getShapeType() == SPHERE_SHAPE_PROXYTYPE; }
bool IsBox(const btCollisionShape& s) { return s.getShapeType() == BOX_SHAPE_PROXYTYPE; }

// Any two convex shapes: GJK on the shapes without their margins, then the margins added back
// (a sphere's or capsule's margin is its radius, a box's a thin shell inside its faces).
bool ConvexOverlap(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b, const btTransform& poseB) {
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (!btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, results)) return true;  // cores intersect
    return results.distance <= a.getMargin() + b.getMargin();
}

}  // namespace

bool SphereTouches(const btCollisionShape& shape, const btTransform& pose, const btVector3& centre, float radius) {
    const btVector3 local = pose.invXform(centre);
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE: {
            const float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return local.length2() <= reach * reach;
        }
        case BOX_SHAPE_PROXYTYPE: {
            const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
            btVector3 nearest = local;
            nearest.setMax(-half);
            nearest.setMin(half);
            return (local - nearest).length2() <= radius * radius;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto& capsule = static_cast<const btCapsuleShape&>(shape);
            const int axis = capsule.getUpAxis();
            const float half = capsule.getHalfHeight();
            btVector3 nearest(0, 0, 0);
            nearest[axis] = btClamped(local[axis], -half, half);
            const float reach = radius + capsule.getRadius();
            return (local - nearest).length2() <= reach * reach;
        }
        default: return false;  // no other shapes are made
    }
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                   const btTransform& poseB) {
    if (IsSphere(a))
        return SphereTouches(b, poseB, poseA.getOrigin(), static_cast<const btSphereShape&>(a).getRadius());
    if (IsSphere(b))
        return SphereTouches(a, poseA, poseB.getOrigin(), static_cast<const btSphereShape&>(b).getRadius());
    if (IsBox(a) && IsBox(b))
        return BoxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), poseA,
                            static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), poseB);
    if (!a.isConvex() || !b.isConvex()) return false;  // no other shapes are made
    return ConvexOverlap(static_cast<const btConvexShape&>(a), poseA, static_cast<const btConvexShape&>(b), poseB);
}

}  // namespace engine
