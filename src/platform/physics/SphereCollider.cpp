/*
 * Registers the sphere's radius beside the common collider fields and packs its current values
 * into a ColliderShape.
 */
#include "platform/physics/SphereCollider.h"

namespace ct {

void SphereCollider::Describe(Schema<SphereCollider>& s) {
    DescribeCommon(s);
    s.field("radius", &SphereCollider::radius);
}

ColliderShape SphereCollider::shape() const {
    return {.kind = ColliderShape::Kind::Sphere, .center = center, .radius = radius};
}

}  // namespace ct
