#pragma once
// A capsule collider along one local axis (`direction` 0 = x, 1 = y, 2 = z);
// `height` is end to end, caps included. Zombies and people stand in these.
#include "platform/physics/Collider.h"

namespace ct {

class CapsuleCollider : public Collider {
public:
    static void Describe(Schema<CapsuleCollider>& s);
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    ColliderShape shape() const override;

private:
    mutable bool warned_ = false;
};

}  // namespace ct
