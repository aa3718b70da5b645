#pragma once
// The traffic package's simple car: four ray-cast wheels driven by one call
// per physics step, Move(accel, footbrake, handbrake, steering), each as the
// input axes deliver it (-1..1). accel > 0 drives forwards; footbrake < 0
// brakes while rolling forwards and reverses once nearly stopped; handbrake
// > 0 locks the rear wheels; steering > 0 turns right.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class VehicleChassis;

class SimpleCarMover : public Behaviour {
public:
    static void Describe(Schema<SimpleCarMover>& s);
    SimpleCarMover();
    ~SimpleCarMover() override;

    Vec3 frontLeftWheel{-0.8f, 0.45f, 1.35f};
    Vec3 frontRightWheel{0.8f, 0.45f, 1.35f};
    Vec3 rearLeftWheel{-0.8f, 0.45f, -1.3f};
    Vec3 rearRightWheel{0.8f, 0.45f, -1.3f};
    float wheelRadius = 0.36f;
    float maxSteerAngle = 25;      // degrees
    float motorForce = 5000;       // N, all four wheels
    float reverseForce = 1500;     // N
    float brakeForce = 10000;      // N
    float handbrakeForce = 12000;  // N, rear wheels
    float topSpeed = 120;          // km/h
    float downforce = 3;           // N per (m/s)^2
    float grip = 1.6f;             // tyre friction
    Vec3 centerOfMass{0, 0.35f, 0};

    void Move(float accel, float footbrake, float handbrake, float steering);

    float currentSpeed() const;  // km/h along forward
    float accelInput() const { return accel_; }
    float brakeInput() const { return footbrake_; }
    float steerAngle() const { return steerAngle_; }  // degrees

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;

private:
    bool EnsureChassis();
    std::unique_ptr<VehicleChassis> chassis_;
    float accel_ = 0, footbrake_ = 0, handbrake_ = 0, steering_ = 0;
    float steerAngle_ = 0;
    bool moved_ = false;  // Move was called since the last step
};

}  // namespace ct
