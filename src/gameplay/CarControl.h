#pragma once
// Keyboard and joystick bridge for a car driven by the simple car mover:
// every physics step it hands the "Horizontal" and "Vertical" axes to the
// car's SimpleCarMover (accel and footbrake from the vertical axis, no
// handbrake, steering from the horizontal one).
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/vehicle/SimpleCarMover.h"

namespace ct {

class CarControl : public Behaviour {
public:
    static void Describe(Schema<CarControl>& s);

    void Awake() override;
    void FixedUpdate() override;
    SimpleCarMover* car() const { return m_Car.get(); }

private:
    Ref<SimpleCarMover> m_Car;  // the car's own mover, taken when the object is created
};

}  // namespace ct
