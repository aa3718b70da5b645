/*
 * Adds a size to the collider base and describes itself as a box shape, returned by value.
 */
#pragma once
// A box collider: {"type":"BoxCollider","size":[2,1,4],"center":[0,0.5,0],"isTrigger":true}.
#include "platform/physics/Collider.h"

namespace ct {

class BoxCollider : public Collider {
public:
    static void Describe(Schema<BoxCollider>& s);
    Vec3 size{1, 1, 1};
    ColliderShape shape() const override;
};

}  // namespace ct
