/*
 * Looks up the car's mover once in Awake and feeds it the input axes each physics step; without a
 * mover no driving keys are claimed.
 */
#include "gameplay/CarControl.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace ct {

void CarControl::Describe(Schema<CarControl>&) {}

void CarControl::Awake() { m_Car = gameObject().GetComponent<SimpleCarMover>(); }

void CarControl::FixedUpdate() {
    SimpleCarMover* car = m_Car.get();
    if (!car) return;
    Input::ClaimDrivingKeys();
    const float h = Input::GetAxis("Horizontal");
    const float v = Input::GetAxis("Vertical");
    car->Move(v, v, 0, h);
}

}  // namespace ct
