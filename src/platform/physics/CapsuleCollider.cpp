#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ct {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    DescribeCommon(s);
    s.field("radius", &CapsuleCollider::radius).field("height", &CapsuleCollider::height).field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    // An axis index from scene data: anything but 0..2 stands upright.
    s.direction = (direction >= 0 && direction <= 2) ? direction : 1;
    if (s.direction != direction && !warned_) {
        warned_ = true;
        Log::Warning("CapsuleCollider on " + gameObject().Path() + ": direction " + std::to_string(direction) +
                     " is not 0, 1 or 2; using 1 (y)");
    }
    return s;
}

}  // namespace ct
