#pragma once
// Four ray-cast wheels under a Rigidbody: suspension, tyre grip, drive,
// brakes and steering on Bullet's ray-cast vehicle. Shared by the vehicle
// controller and the simple car mover, and the one place they meet Bullet.
#include <array>
#include <memory>

#include "platform/core/Math.h"

namespace ct {

class Rigidbody;

struct ChassisSetup {
    std::array<Vec3, 4> wheels{};    // hubs at full droop, car-local: FL, FR, RL, RR
    Vec3 centerOfMass{0, 0.35f, 0};  // car-local; pinned on the body
    float radius = 0.36f;
    float restLength = 0.3f;
    float stiffness = 40;  // per unit of the car's mass
    float dampingCompression = 4.4f;
    float dampingRelaxation = 5.7f;
    float rollInfluence = 0.3f;
    bool operator==(const ChassisSetup&) const = default;
};

class VehicleChassis {
public:
    VehicleChassis();
    ~VehicleChassis();
    VehicleChassis(const VehicleChassis&) = delete;
    VehicleChassis& operator=(const VehicleChassis&) = delete;

    // Builds the wheels on the body, again after the body was rebuilt or the
    // setup changed. False while the body is not in a world. The body's
    // centre of mass is the setup's from then on.
    bool Attach(Rigidbody& rb, const ChassisSetup& setup);
    void Release();
    bool ready() const;

    void SetSteering(int wheel, float degrees);                     // positive = right
    void SetDrive(int wheel, float engineForce, float brakeForce);  // N; brake wins over drive
    void SetGrip(int wheel, float grip);                            // tyre friction

    bool grounded(int wheel) const;
    int wheelsOnGround() const;
    float skid(int wheel) const;              // 0 = grip .. 1 = sliding
    float suspensionLength(int wheel) const;  // m, as the wheel stands
    float spin(int wheel) const;              // radians the wheel has turned
    Vec3 wheelCenter(int wheel) const;        // world
    float forwardSpeed() const;               // m/s along the car's forward axis
    float wheelbase() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ct
