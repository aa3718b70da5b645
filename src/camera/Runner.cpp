/*
 * Adds to the speed by time but moves by frame, so distance covered depends on the frame rate.
 */
#include "camera/Runner.h"

#include "platform/core/Time.h"

namespace ct {

namespace {
constexpr float kCruiseSpeed = 1;
}  // namespace

void Runner::Describe(Schema<Runner>& s) {
    s.field("speed", &Runner::speed).field("acceleration", &Runner::acceleration);
}

void Runner::Update() {
    // Tested before adding, so the final speed can end slightly above 1.
    if (speed < kCruiseSpeed) speed += acceleration * Time::deltaTime;
    transform().Translate(Vec3::Forward() * speed, true);
}

}  // namespace ct
