/*
 * Turns one set of pedal and steering inputs into forces on four ray-cast wheels. Move makes sure
 * the wheels exist, stores the clamped inputs, steers the front pair and gives each wheel its
 * share of drive, brake and grip. FixedUpdate adds downforce and uses the moved_ flag to swap the
 * drive for a light rolling brake when no Move came since the last step. Disabling or destroying
 * the component releases the wheels, and the next successful EnsureChassis builds them again.
 */
#include "platform/packages/vehicle/SimpleCarMover.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleChassis.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

void SimpleCarMover::Describe(Schema<SimpleCarMover>& s) {
    s.field("frontLeftWheel", &SimpleCarMover::frontLeftWheel)
        .field("frontRightWheel", &SimpleCarMover::frontRightWheel)
        .field("rearLeftWheel", &SimpleCarMover::rearLeftWheel)
        .field("rearRightWheel", &SimpleCarMover::rearRightWheel)
        .field("wheelRadius", &SimpleCarMover::wheelRadius)
        .field("maxSteerAngle", &SimpleCarMover::maxSteerAngle)
        .field("motorForce", &SimpleCarMover::motorForce)
        .field("reverseForce", &SimpleCarMover::reverseForce)
        .field("brakeForce", &SimpleCarMover::brakeForce)
        .field("handbrakeForce", &SimpleCarMover::handbrakeForce)
        .field("topSpeed", &SimpleCarMover::topSpeed)
        .field("downforce", &SimpleCarMover::downforce)
        .field("grip", &SimpleCarMover::grip)
        .field("centerOfMass", &SimpleCarMover::centerOfMass);
}

namespace {
// Rolling forwards faster than this (km/h), a negative footbrake brakes;
// slower, it reverses.
constexpr float kBrakeAbove = 5.0f;
}  // namespace

SimpleCarMover::SimpleCarMover() : chassis_(std::make_unique<VehicleChassis>()) {}
SimpleCarMover::~SimpleCarMover() = default;

float SimpleCarMover::currentSpeed() const { return chassis_->forwardSpeed() * 3.6f; }

// Runs at the top of Move and FixedUpdate, so edited wheel fields or a rebuilt body are picked up
// on the next call. Attach returns early when nothing changed.
bool SimpleCarMover::EnsureChassis() {
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) return false;
    ChassisSetup setup;
    setup.wheels = {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
    setup.centerOfMass = centerOfMass;
    setup.radius = std::max(0.05f, wheelRadius);
    return chassis_->Attach(*rb, setup);
}

void SimpleCarMover::Move(float accel, float footbrake, float handbrake, float steering) {
    if (!isActiveAndEnabled() || !EnsureChassis()) return;
    steering_ = Clamp(steering, -1, 1);
    accel_ = Clamp(accel, 0, 1);
    // The sign flips here: an input of -0.4 is stored as 0.4, and a positive footbrake counts as
    // 0.
    footbrake_ = -Clamp(footbrake, -1, 0);  // 0..1 of braking or reversing
    handbrake_ = Clamp(handbrake, 0, 1);
    moved_ = true;

    steerAngle_ = steering_ * maxSteerAngle;
    chassis_->SetSteering(0, steerAngle_);
    chassis_->SetSteering(1, steerAngle_);

    const float kmh = currentSpeed();
    // Full force up to 90% of topSpeed, then a linear fade. With topSpeed 120 it is whole at 108
    // km/h, half at 114 and zero from 120. The floor of 1 keeps the divisor above zero.
    float drive = accel_ * motorForce * Clamp01((topSpeed - kmh) / std::max(1.0f, topSpeed * 0.1f));
    float brake = 0;
    if (footbrake_ > 0) {
        if (kmh > kBrakeAbove) {
            brake = brakeForce * footbrake_;
        } else {
            // Reverse replaces any forward drive worked out above, so the footbrake wins when both
            // pedals are down.
            drive = -reverseForce * footbrake_;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // A full footbrake of 10000 N gives 2500 N per wheel; a full handbrake of 12000 N adds
        // 6000 N to each rear wheel.
        float b = brake * 0.25f;
        if (i >= 2) b += handbrakeForce * handbrake_ * 0.5f;
        chassis_->SetDrive(i, drive * 0.25f, b);
        chassis_->SetGrip(i, grip);
    }
}

void SimpleCarMover::FixedUpdate() {
    if (!EnsureChassis()) return;
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb || rb->isKinematic) return;
    // Without a Move this step the car coasts.
    if (!moved_)
        for (int i = 0; i < 4; ++i) chassis_->SetDrive(i, 0, 0.02f * rb->mass * 9.81f * 0.25f);
    moved_ = false;
    // Grows with the square of speed: at 20 m/s a downforce of 3 presses with 1200 N. With fewer
    // than two wheels down it is left out.
    if (chassis_->wheelsOnGround() >= 2) rb->AddForce(transform().up() * (-downforce * rb->velocity().SqrLength()));
}

void SimpleCarMover::OnEnable() { moved_ = false; }

// A disabled mover leaves no wheels in the world: a car parked on a rail
// by someone else costs the physics nothing.
void SimpleCarMover::OnDisable() { chassis_->Release(); }

void SimpleCarMover::OnDestroy() { chassis_->Release(); }

}  // namespace ct
