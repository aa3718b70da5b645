/*
 * Scales the turn by the frame's time, so the stand spins equally fast at any frame rate.
 */
#include "camera/Car_Rotation.h"

#include "platform/core/Time.h"

namespace ct {

namespace {
constexpr float kDegreesPerSecond = 60;
}  // namespace

void Car_Rotation::Describe(Schema<Car_Rotation>&) {}

void Car_Rotation::Update() { transform().Rotate({0, kDegreesPerSecond * Time::deltaTime, 0}, false); }

}  // namespace ct
