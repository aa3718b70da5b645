#pragma once
// The six planes of a view, for culling spheres.
#include "platform/core/Math.h"
#include "platform/render/Mat4.h"

namespace ct {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProj);
    bool Intersects(Vec3 centre, float radius) const;

private:
    float planes_[6][4];
};

}  // namespace ct
