/*
 * Stateless helpers that copy vectors, quaternions and poses component by component, with the
 * quaternion's w passed last in both directions.
 */
#pragma once
// Conversions between the engine's maths types and Bullet's.
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace ct {

class BulletMath {
public:
    static btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
    static btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
    static Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
    // Normalised on the way back, so callers get a unit rotation.
    static Quat FromBt(const btQuaternion& q) { return Quat{q.x(), q.y(), q.z(), q.w()}.Normalized(); }
    static btTransform Pose(Vec3 p, Quat q) { return btTransform(ToBt(q), ToBt(p)); }
};

}  // namespace ct
