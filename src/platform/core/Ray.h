#pragma once
// A half line through the world: what a camera's screen point and a ray
// cast share.
#include "platform/core/Math.h"

namespace ct {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

}  // namespace ct
