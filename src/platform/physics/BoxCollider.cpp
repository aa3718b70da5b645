/*
 * Registers the box's size on top of the shared collider fields and builds its shape.
 */
#include "platform/physics/BoxCollider.h"

namespace ct {

void BoxCollider::Describe(Schema<BoxCollider>& s) {
    DescribeCommon(s);
    s.field("size", &BoxCollider::size);
}

ColliderShape BoxCollider::shape() const { return {.kind = ColliderShape::Kind::Box, .center = center, .size = size}; }

}  // namespace ct
