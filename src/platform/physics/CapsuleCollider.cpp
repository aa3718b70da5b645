/*
 * Lists the capsule's fields for the schema and turns them into the plain shape value that
 * Collider::bounds() reads.
 */
#include "platform/physics/CapsuleCollider.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace ct {

void CapsuleCollider::Describe(Schema<CapsuleCollider>& s) {
    DescribeCommon(s);
    s.field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

ColliderShape CapsuleCollider::shape() const {
    // An axis index from scene data: anything but 0..2 stands upright.
    const int axis = (direction >= 0 && direction <= 2) ? direction : 1;
    // warned_ is mutable because this method is const; it keeps the log to one line per collider,
    // however often the shape is read. A direction of 5 gives axis 1 here, while the field itself
    // stays 5.
    if (axis != direction && !warned_) {
        warned_ = true;
        Log::Warning("CapsuleCollider on " + gameObject().Path() + ": direction " + std::to_string(direction) +
                     " is not 0, 1 or 2; using 1 (y)");
    }
    return {
        .kind = ColliderShape::Kind::Capsule, .center = center, .radius = radius, .height = height, .direction = axis};
}

}  // namespace ct
