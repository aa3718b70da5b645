/*
 * Moves the camera along a circle about the car's current position, then re-aims it, so it follows
 * a car that moves.
 */
#include "camera/Rotate_Around.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ct {

void Rotate_Around::Describe(Schema<Rotate_Around>& s) { s.field("Car", &Rotate_Around::Car); }

void Rotate_Around::Update() {
    if (!Car) return;
    const Vec3 centre = Car->transform().position();
    transform().RotateAround(centre, Vec3::Up(), kDegreesPerSecond * Time::deltaTime);
    transform().LookAt(centre);
}

}  // namespace ct
