#pragma once
// The showroom camera's idle circling: a slow turn around the car on the
// stand, always looking at it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class Rotate_Around : public Behaviour {
public:
    static void Describe(Schema<Rotate_Around>& s);
    static constexpr float kDegreesPerSecond = 5;

    Ref<GameObject> Car;

    void Update() override;
};

}  // namespace ct
