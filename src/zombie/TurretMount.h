#pragma once
// Puts the gun on the roof of whichever car the player drives: the car is
// chosen when the scene starts, so the gun cannot sit in the car's own tree.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class TurretMount : public Behaviour {
public:
    static void Describe(Schema<TurretMount>& s);

    Vec3 offset{0, 1.9f, -0.3f};  // in the car's frame

    void LateUpdate() override;
    GameObject* car() const { return car_.get(); }

private:
    Ref<GameObject> car_;
};

}  // namespace ct
