#include "platform/physics/BoxCollider.h"

namespace ct {

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    DescribeCommon(s);
    s.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace ct
