#pragma once
// A drivable car on four ray-cast wheels: engine, brakes, steering,
// handbrake and reverse, on the Rigidbody of its own object. The player's
// car is the enabled controller on the active object tagged "Player"
// (VehicleController::Current()); it reads the player's controls in the
// mode VehicleSettings names, plus keyboard and gamepad axes ("Horizontal",
// "Vertical", Space = handbrake). Other cars drive from SetInput.
//
// Disabling the controller leaves the car on its wheels, rolling, with no
// drive or steering; the car is built with the handling preset that is in
// force when it is enabled. A car template needs only:
//   {"type":"Rigidbody","mass":1200}, {"type":"BoxCollider","size":[1.8,0.8,4.2],"center":[0,0.75,0]},
//   {"type":"VehicleController"}
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Rigidbody;
class VehicleChassis;
class VehicleController;

// What the player's car drives with in one fixed step, as the controls (or
// an autopilot) gave it: recording these replays a drive exactly.
struct DriveStep {
    float throttle = 0, brake = 0, steer = 0;
    float sensitivity = 1;  // how fast the wheels follow the steer
    bool handbrake = false;
    bool operator==(const DriveStep&) const = default;
};

// Sees, and may replace, the player's car's DriveStep before the car uses it.
class DriveStepHook {
public:
    virtual ~DriveStepHook() = default;
    virtual void OnDriveStep(VehicleController& car, DriveStep& step) = 0;
    // True when the hook drives the car itself: the player's keys are then
    // not read, so they work the menus (a replay's controls) meanwhile.
    virtual bool drives() const { return false; }
};

class VehicleController : public Behaviour {
public:
    static void Describe(Schema<VehicleController>& s);
    VehicleController();
    ~VehicleController() override;

    enum Wheel { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };
    enum Drive { RearWheelDrive = 0, FrontWheelDrive = 1, AllWheelDrive = 2 };

    // Wheel hubs at full droop, in the car's local units.
    Vec3 frontLeftWheel{-0.8f, 0.45f, 1.35f};
    Vec3 frontRightWheel{0.8f, 0.45f, 1.35f};
    Vec3 rearLeftWheel{-0.8f, 0.45f, -1.3f};
    Vec3 rearRightWheel{0.8f, 0.45f, -1.3f};
    float wheelRadius = 0.36f;
    float suspensionRestLength = 0.3f;
    float suspensionStiffness = 40;  // per unit of the car's mass
    float suspensionDamping = 4.4f;  // on compression; rebound is stiffer
    float maxEngineForce = 7000;     // N at the road, all driven wheels together
    float maxBrakeForce = 11000;     // N, all wheels together
    float handbrakeForce = 8000;     // N, rear wheels
    float maxSteerAngle = 34;        // degrees
    float maxSpeed = 170;            // km/h forwards
    float maxReverseSpeed = 35;      // km/h
    int driveWheels = RearWheelDrive;
    Vec3 centerOfMass{0, 0.35f, 0};  // local; set on the body
    // Visual wheels (front left, front right, rear left, rear right):
    // placed, spun and steered every frame. They should carry no colliders.
    std::vector<Ref<GameObject>> wheelModels;
    bool engineRunning = true;  // whether the engine runs when the car starts

    // The player's car: the enabled controller on the active object tagged
    // "Player" (the first in tag order when several are). Null when none.
    static VehicleController* Current();
    static void StartEngineOfCurrent();
    static void KillEngineOfCurrent();

    void StartEngine();
    // The car coasts: no drive, brakes and steering still work.
    void KillEngine();
    bool engineOn() const { return engineRunning; }

    // Drives from a script or AI instead of the player's controls until
    // ClearInput: throttle 0..1, brake 0..1 (reverses once stopped),
    // steer -1..1 (positive = right).
    void SetInput(float throttle, float brake, float steer, bool handbrake);
    void ClearInput();
    // A recorder or a replay: called for the player's car each fixed step
    // (null: none). The caller keeps the hook alive while it is set.
    static void SetStepHook(DriveStepHook* hook);
    static DriveStepHook* stepHook();
    // Back to how the car stood when enabled: wheels straight, forwards,
    // not righting itself (a quick restart puts the car at the start).
    void ResetDriveState();
    bool isPlayerVehicle() const;

    // Readouts for HUDs, cameras and tests.
    float speed() const;         // km/h along the car's forward axis (negative backwards)
    float forwardSpeed() const;  // m/s, same sign
    float throttleInput() const { return throttle_; }
    float brakeInput() const { return brake_; }
    float steerInput() const { return steer_; }
    bool handbrakeInput() const { return handbrake_; }
    bool reversing() const { return reverse_; }
    int builtWithPreset() const { return preset_; }
    bool grounded(int wheel) const;       // false out of range
    float wheelSkid(int wheel) const;     // 0 = grip .. 1 = sliding; 0 out of range
    Vec3 wheelPosition(int wheel) const;  // world centre of the wheel
    Rigidbody* body() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct PlayerControls {
        float throttle = 0, brake = 0, steer = 0;
        bool handbrake = false;
    };
    PlayerControls ReadPlayerControls() const;
    bool EnsureChassis();
    void Drive(float dt);
    void Assist(float dt);
    void PlaceWheelModels();
    float SlipAngle() const;  // degrees the car moves to the right of where it points

    std::unique_ptr<VehicleChassis> chassis_;
    int preset_ = 0;
    bool external_ = false;
    float extThrottle_ = 0, extBrake_ = 0, extSteer_ = 0;
    bool extHandbrake_ = false;
    float throttle_ = 0, brake_ = 0, steer_ = 0;
    bool handbrake_ = false;
    bool reverse_ = false;
    float steerAngle_ = 0;  // degrees, as the wheels stand now
    float upsideDown_ = 0;  // seconds the car has lain on its side or roof
    bool warnedNoBody_ = false;
};

}  // namespace ct
