/*
 * Drives a car from the player's controls, from code through SetInput, or not at all. Each physics
 * step EnsureChassis brings the wheels up to date, Drive turns the chosen inputs into engine,
 * brake, grip and steering per wheel, and Assist nudges the body's velocities to keep slides in
 * hand. Drive comes first because Assist compares the car's turning with the steering angle just
 * set. The handling preset scales most of these numbers, and a global hook may rewrite the player
 * car's inputs. LateUpdate then places the visible wheels from the chassis state.
 */
#include "platform/packages/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleChassis.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/packages/vehicle/VehicleSteeringWheel.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

void VehicleController::Describe(Schema<VehicleController>& s) {
    s.field("frontLeftWheel", &VehicleController::frontLeftWheel)
        .field("frontRightWheel", &VehicleController::frontRightWheel)
        .field("rearLeftWheel", &VehicleController::rearLeftWheel)
        .field("rearRightWheel", &VehicleController::rearRightWheel)
        .field("wheelRadius", &VehicleController::wheelRadius)
        .field("suspensionRestLength", &VehicleController::suspensionRestLength)
        .field("suspensionStiffness", &VehicleController::suspensionStiffness)
        .field("suspensionDamping", &VehicleController::suspensionDamping)
        .field("maxEngineForce", &VehicleController::maxEngineForce)
        .field("maxBrakeForce", &VehicleController::maxBrakeForce)
        .field("handbrakeForce", &VehicleController::handbrakeForce)
        .field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .field("maxSpeed", &VehicleController::maxSpeed)
        .field("maxReverseSpeed", &VehicleController::maxReverseSpeed)
        .field("driveWheels", &VehicleController::driveWheels)
        .field("centerOfMass", &VehicleController::centerOfMass)
        .field("wheelModels", &VehicleController::wheelModels)
        .field("engineRunning", &VehicleController::engineRunning)
        .method("StartEngine", &VehicleController::StartEngine)
        .method("KillEngine", &VehicleController::KillEngine)
        .method("ClearInput", &VehicleController::ClearInput);
}

namespace {

constexpr float kGravity = 9.81f;
// Below this forward speed (m/s) the brake pedal becomes reverse.
constexpr float kReverseBelow = 1.0f;
// Upside down or on its side this long, the car is set back on its wheels.
constexpr float kRightingDelay = 2.0f;
constexpr float kCoastDrag = 0.12f;

// Wheels 0 and 1 are the front pair. An unknown drive value counts as rear-wheel drive, and
// DrivenCount agrees by returning 2, so the force shares still add up to the whole.
bool IsDriven(int drive, int wheel) {
    switch (drive) {
        case VehicleController::FrontWheelDrive: return wheel < 2;
        case VehicleController::AllWheelDrive: return true;
        default: return wheel >= 2;
    }
}

int DrivenCount(int drive) { return drive == VehicleController::AllWheelDrive ? 4 : 2; }

// Moves by at most step and lands exactly on the target: from 0 to 10 with step 2.4 gives 2.4, and
// from 9 it gives 10.
float Approach(float from, float to, float step) {
    if (std::fabs(to - from) <= step) return to;
    return from + std::copysign(step, to - from);
}

}  // namespace

VehicleController::VehicleController() : chassis_(std::make_unique<VehicleChassis>()) {}
VehicleController::~VehicleController() = default;

// The first enabled controller on a Player-tagged object wins, so with several such cars the
// search order decides.
VehicleController* VehicleController::Current() {
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::Player))
        if (auto* v = go->GetComponent<VehicleController>(); v && v->isActiveAndEnabled()) return v;
    return nullptr;
}

void VehicleController::StartEngineOfCurrent() {
    if (VehicleController* v = Current()) v->StartEngine();
}

void VehicleController::KillEngineOfCurrent() {
    if (VehicleController* v = Current()) v->KillEngine();
}

void VehicleController::StartEngine() { engineRunning = true; }
void VehicleController::KillEngine() { engineRunning = false; }

// The values stay in force step after step until the next SetInput or ClearInput, and the player's
// controls are not read meanwhile.
void VehicleController::SetInput(float throttle, float brake, float steer, bool handbrake) {
    external_ = true;
    extThrottle_ = Clamp01(throttle);
    extBrake_ = Clamp01(brake);
    extSteer_ = Clamp(steer, -1, 1);
    extHandbrake_ = handbrake;
}

void VehicleController::ClearInput() {
    external_ = false;
    extThrottle_ = extBrake_ = extSteer_ = 0;
    extHandbrake_ = false;
}

bool VehicleController::isPlayerVehicle() const { return Current() == this; }

namespace {
// One hook shared by all controllers and not owned here: it must outlive its use or be replaced
// with null first.
DriveStepHook* g_stepHook = nullptr;
}
void VehicleController::SetStepHook(DriveStepHook* hook) { g_stepHook = hook; }
DriveStepHook* VehicleController::stepHook() { return g_stepHook; }

// Clears the working state but not the inputs held by SetInput, which the next Drive copies in
// again.
void VehicleController::ResetDriveState() {
    throttle_ = brake_ = steer_ = 0;
    handbrake_ = reverse_ = false;
    steerAngle_ = 0;
    upsideDown_ = 0;
}

Rigidbody* VehicleController::body() const { return gameObject().GetComponent<Rigidbody>(); }

// Before the wheels exist, the speed comes from the Rigidbody, or is 0 without one.
float VehicleController::forwardSpeed() const {
    if (chassis_->ready()) return chassis_->forwardSpeed();
    Rigidbody* rb = body();
    return rb ? Dot(rb->velocity(), transform().forward()) : 0.0f;
}

float VehicleController::speed() const { return forwardSpeed() * 3.6f; }

bool VehicleController::grounded(int wheel) const { return chassis_->grounded(wheel); }
float VehicleController::wheelSkid(int wheel) const { return chassis_->skid(wheel); }
Vec3 VehicleController::wheelPosition(int wheel) const { return chassis_->wheelCenter(wheel); }

void VehicleController::OnEnable() {
    // Built with the preset in force now, as the city recreates the car to
    // change it.
    preset_ = VehicleSettings::handlingPreset();
    steerAngle_ = 0;
}

void VehicleController::OnDisable() {
    // Left to roll: no drive, no steering, tyres still holding the road.
    throttle_ = brake_ = steer_ = 0;
    handbrake_ = false;
    steerAngle_ = 0;
    for (int i = 0; i < 4; ++i) {
        // The wheels stay attached, so the suspension still carries a disabled car; OnDestroy is
        // what releases them. Without a chassis these calls do nothing.
        chassis_->SetDrive(i, 0, 0);
        chassis_->SetSteering(i, 0);
    }
}

void VehicleController::OnDestroy() { chassis_->Release(); }

// Later sources override earlier ones: a held touch button sets its pedal to full whatever the
// axis says, and a steering axis in use beats the chosen steering mode.
VehicleController::PlayerControls VehicleController::ReadPlayerControls() const {
    Input::ClaimDrivingKeys();
    PlayerControls c;
    const float vertical = Input::GetAxis("Vertical");
    c.throttle = std::max(0.0f, vertical);
    // The strongest of the two brake sources counts; the inner 0 discards a forward push on the
    // vertical axis.
    c.brake = std::max({0.0f, -vertical, Input::GetAxisRaw("Brake")});
    c.handbrake = Input::GetKey(Key::Space) || Input::GetAxisRaw("Handbrake") > 0.5f;
    if (VehicleTouchButton::AnyHeld(VehicleTouchButton::Accelerate)) c.throttle = 1;
    if (VehicleTouchButton::AnyHeld(VehicleTouchButton::Brake)) c.brake = 1;
    if (VehicleTouchButton::AnyHeld(VehicleTouchButton::Handbrake)) c.handbrake = true;

    float modeSteer = 0;
    switch (VehicleSettings::steeringMode()) {
        case VehicleSettings::Tilt: {
            // A phone's tilt; on a desktop a stick, else where the pointer
            // stands across the screen.
            const float tilt = Input::acceleration().x;
            // Readings up to 0.02 count as no tilt. Beyond that the value is doubled, so a tilt of
            // 0.5 already gives full steering.
            if (std::fabs(tilt) > 0.02f) {
                modeSteer = tilt * 2.0f;
            } else if (!Input::anyGamepadInput() && Screen::width > 0) {
                // Maps the pointer to -1..1 across the screen: x 480 of 1920 gives -0.5, half
                // left. A band of 0.05 either side of the middle steers straight.
                float x = Input::mousePosition().x / static_cast<float>(Screen::width) * 2 - 1;
                modeSteer = std::fabs(x) < 0.05f ? 0.0f : x;
            }
            break;
        }
        case VehicleSettings::SteeringWheel: modeSteer = VehicleSteeringWheel::Value(); break;
        case VehicleSettings::TouchButtons:
        default:
            modeSteer = (VehicleTouchButton::AnyHeld(VehicleTouchButton::Right) ? 1.0f : 0.0f) -
                        (VehicleTouchButton::AnyHeld(VehicleTouchButton::Left) ? 1.0f : 0.0f);
    }
    const float keys = Input::GetAxis("Horizontal");
    c.steer = Clamp(std::fabs(keys) > 0.01f ? keys : modeSteer, -1, 1);
    return c;
}

// Builds the setup afresh from the public fields on each step, so a change to them reaches the
// wheels through Attach's comparison. A missing Rigidbody is logged once per controller, not on
// each step.
bool VehicleController::EnsureChassis() {
    Rigidbody* rb = body();
    if (!rb) {
        if (chassis_->ready()) chassis_->Release();
        if (!warnedNoBody_) {
            warnedNoBody_ = true;
            Log::Warning("VehicleController on " + gameObject().Path() + " has no Rigidbody to drive");
        }
        return false;
    }
    ChassisSetup setup;
    setup.wheels = {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
    setup.centerOfMass = centerOfMass;
    // The floors keep zero or negative field values from giving Bullet wheels without size, travel
    // or spring.
    setup.radius = std::max(0.05f, wheelRadius);
    setup.restLength = std::max(0.02f, suspensionRestLength);
    setup.stiffness = std::max(1.0f, suspensionStiffness);
    setup.dampingCompression = std::max(0.0f, suspensionDamping);
    // Rebound is damped 1.3 times as hard as compression: a damping of 4 gives 5.2.
    setup.dampingRelaxation = std::max(0.0f, suspensionDamping) * 1.3f;
    const HandlingPreset* p = VehicleSettings::Preset(preset_);
    setup.rollInfluence = p ? p->rollInfluence : 0.3f;
    return chassis_->Attach(*rb, setup);
}

void VehicleController::FixedUpdate() {
    if (!EnsureChassis()) return;
    Rigidbody* rb = body();
    if (rb->isKinematic) return;
    const float dt = Time::fixedDeltaTime;
    Drive(dt);
    Assist(dt);
}

void VehicleController::Drive(float dt) {
    const HandlingPreset& p = *VehicleSettings::Preset(preset_);
    // SetInput comes first, then the player's controls unless the hook says it drives; a car with
    // neither gets zero inputs and coasts.
    if (external_) {
        throttle_ = extThrottle_;
        brake_ = extBrake_;
        steer_ = extSteer_;
        handbrake_ = extHandbrake_;
    } else if (isPlayerVehicle() && !(g_stepHook && g_stepHook->drives())) {
        PlayerControls c = ReadPlayerControls();
        throttle_ = c.throttle;
        brake_ = c.brake;
        steer_ = c.steer;
        handbrake_ = c.handbrake;
    } else {
        throttle_ = brake_ = steer_ = 0;
        handbrake_ = false;
    }
    // The player's sensitivity is how fast the wheels follow the stick or
    // keys; an autopilot steers with the car as tuned.
    float sensitivity = external_ ? 1.0f : DisplaySettings::steeringSensitivity();
    // Runs after the inputs are chosen and before they are used, so what the hook writes into the
    // step is what the car does.
    if (g_stepHook && isPlayerVehicle()) {
        DriveStep step{throttle_, brake_, steer_, sensitivity, handbrake_};
        g_stepHook->OnDriveStep(*this, step);
        throttle_ = step.throttle, brake_ = step.brake, steer_ = step.steer, handbrake_ = step.handbrake;
        sensitivity = step.sensitivity;
    }

    const float v = chassis_->forwardSpeed();
    const float kmh = v * 3.6f;
    // The pedals swap roles in reverse. At -5 m/s the throttle brakes, since reverse_ is cleared
    // only once the car rolls back slower than 1 m/s; from there it drives forwards. Between the
    // two conditions the last direction is kept.
    if (brake_ > 0.1f && throttle_ < 0.1f && v < kReverseBelow) reverse_ = true;
    if (throttle_ > 0.1f && v > -kReverseBelow) reverse_ = false;

    const float topSpeed = std::max(1.0f, maxSpeed * p.topSpeed);
    float drive = 0, pedalBrake = 0;
    if (!reverse_) {
        // The engine fades out over the last tenth before top speed.
        float fade = Clamp01((topSpeed - kmh) / (topSpeed * 0.1f));
        drive = throttle_ * maxEngineForce * p.engineForce * fade;
        pedalBrake = brake_ * maxBrakeForce;
    } else {
        // Speed is negative here, so the sum is what remains before the reverse limit. With a
        // limit of 40 km/h the force is full down to -32, half at -36 and zero at -40.
        float fade = Clamp01((maxReverseSpeed + kmh) / std::max(1.0f, maxReverseSpeed * 0.2f));
        // The brake pedal is the reverse throttle, with half the engine's force.
        drive = -brake_ * maxEngineForce * 0.5f * fade;
        pedalBrake = throttle_ * maxBrakeForce;
    }
    // A stopped engine takes away drive but not the brakes, and a drive of 0 lets the rolling drag
    // below set in.
    if (!engineRunning) drive = 0;

    Rigidbody* rb = body();
    const float mass = rb ? rb->mass : 1000.0f;
    // Off the throttle, engine braking and the tyres slow the car (about
    // 1.2 m/s^2), so a car with a dead engine rolls to a stop.
    const float rolling = (drive == 0 && pedalBrake == 0) ? kCoastDrag * mass * kGravity : 0.0f;

    const int driven = DrivenCount(driveWheels);
    for (int i = 0; i < 4; ++i) {
        const bool rear = i >= 2;
        // The pedal brake is split evenly over four wheels, while the handbrake is halved between
        // the rear two.
        float brakeForce = pedalBrake * 0.25f + rolling * 0.25f;
        if (rear && handbrake_) brakeForce += handbrakeForce * 0.5f;
        // The full engine force is shared among the driven wheels: 6000 N is 3000 N each on two
        // wheels or 1500 N each on four.
        const float engine = IsDriven(driveWheels, i) ? drive / static_cast<float>(driven) : 0.0f;
        chassis_->SetDrive(i, engine, brakeForce);

        float grip = rear ? p.rearGrip : p.frontGrip;
        if (rear && handbrake_) grip = p.handbrakeRearGrip;
        // Throttle loosens driven rear wheels so that power can push the tail out: grip 1.2 with
        // powerSlide 0.25 at full throttle falls to 0.9. This also scales the handbrake grip
        // chosen above.
        if (rear && !reverse_ && IsDriven(driveWheels, i)) grip *= 1.0f - p.powerSlide * throttle_;
        chassis_->SetGrip(i, grip);
    }

    // Steering: less lock at speed, and the wheels take time to turn. A
    // drift setup steers into its own slide, as a driver would.
    const float speedShare = Clamp01(std::fabs(kmh) / topSpeed);
    // With a maximum of 35 degrees, a steerAngle factor of 1 and a highSpeedSteer of 0.4, half of
    // top speed leaves 35 * 0.7 = 24.5 degrees.
    const float lock = maxSteerAngle * p.steerAngle * Lerp(1.0f, p.highSpeedSteer, speedShare);
    // Slip is positive when the car moves to the right of its nose, so adding it steers right,
    // into the slide. The clamp keeps the sum within the lock.
    const float target = Clamp(steer_ * lock + SlipAngle() * p.counterSteer, -lock, lock);
    // A rate in degrees per second: 120 at sensitivity 1 and a step of 0.02 s turns the wheels at
    // most 2.4 degrees.
    steerAngle_ = Approach(steerAngle_, target, p.steerSpeed * sensitivity * dt);
    chassis_->SetSteering(FrontLeft, steerAngle_);
    chassis_->SetSteering(FrontRight, steerAngle_);
}

// The corrections are velocity changes sized by the step and clamped to a share of the error, so
// they act the same on any mass. Downforce alone is a plain force. With fewer than two wheels down
// they are skipped, leaving a jump to the physics.
void VehicleController::Assist(float dt) {
    Rigidbody* rb = body();
    if (!rb) return;
    const HandlingPreset& p = *VehicleSettings::Preset(preset_);
    const Vec3 up = transform().up();
    const Vec3 fwd = transform().forward();
    const Vec3 right = transform().right();
    const Vec3 vel = rb->velocity();
    const int onGround = chassis_->wheelsOnGround();

    if (onGround >= 2) {
        const float speed2 = vel.SqrLength();
        rb->AddForce(up * (-p.downforce * speed2));

        // Yaw beyond what the front wheels ask for is a slide: damp it.
        const float vf = Dot(vel, fwd);
        // Turn rate of a car rolling without slip: speed times the tangent of the steering angle
        // over the wheelbase. At 10 m/s, 10 degrees and 2.65 m that is about 0.67 rad/s.
        const float wanted = vf * std::tan(steerAngle_ * kDeg2Rad) / chassis_->wheelbase();
        const Vec3 w = rb->angularVelocity();
        const float yaw = Dot(w, up);
        const float excess = yaw - wanted;
        // Yaw below 80% of the wanted rate is left alone, so the car can build up its turn by
        // itself. Driving straight, the wanted rate is 0 and any yaw is damped.
        if (p.yawStability > 0 && std::fabs(yaw) > std::fabs(wanted) * 0.8f)
            rb->AddTorque(up * (-excess * Clamp01(p.yawStability * 6 * dt)), ForceMode::VelocityChange);

        // Take out part of the sideways slip.
        if (p.slideRecovery > 0) {
            // The sideways speed loses a share per step: a slideRecovery of 0.5 at 0.02 s takes
            // 3%.
            const float side = Dot(vel, right);
            rb->AddForce(right * (-side * Clamp01(p.slideRecovery * 3 * dt)), ForceMode::VelocityChange);
        }
        if (p.angularDamping > 0) rb->AddTorque(w * (-Clamp01(p.angularDamping * dt)), ForceMode::VelocityChange);

        // Past the preset's slide limit the car swings back towards where
        // it is going instead of spinning out.
        const float slip = SlipAngle();
        if (p.maxSlip > 0 && std::fabs(slip) > p.maxSlip) {
            // Only the part past the limit counts: a slip of 50 degrees with a limit of 35 leaves
            // 15, or 0.26 rad. At a step of 0.02 s that adds about 0.21 rad/s.
            const float over = (slip - std::copysign(p.maxSlip, slip)) * kDeg2Rad;
            rb->AddTorque(up * (over * Clamp01(10 * dt) * 4), ForceMode::VelocityChange);
        }
    }

    // On its side or roof for a while: back on its wheels where it lies.
    if (up.y < 0.3f && vel.Length() < 2.0f) {
        // An up.y below 0.3 is a lean of more than about 72 degrees. The speed test leaves a car
        // that is still tumbling alone.
        upsideDown_ += dt;
        if (upsideDown_ >= kRightingDelay) {
            upsideDown_ = 0;
            // Keeps the heading and drops pitch and roll. The lift of 1 m gives the wheels room
            // above the ground, and the cleared velocities let the car settle straight down.
            float yaw = std::atan2(fwd.x, fwd.z) * kRad2Deg;
            transform().SetRotation(Quat::Euler(0, yaw, 0));
            transform().SetPosition(transform().position() + Vec3{0, 1.0f, 0});
            rb->SetVelocity({});
            rb->SetAngularVelocity({});
        }
    } else {
        // Any step upright or moving restarts the count, so the delay must pass without a break.
        upsideDown_ = 0;
    }
}

// Degrees between where the car points and where it moves: 10 m/s forwards and 10 m/s to the right
// is 45. Below 3 m/s forwards the ratio would jump about, so it reads 0.
float VehicleController::SlipAngle() const {
    Rigidbody* rb = body();
    if (!rb) return 0;
    const Vec3 v = rb->velocity();
    const float vf = Dot(v, transform().forward()), vr = Dot(v, transform().right());
    // Only a car that is really moving forwards slides.
    if (vf < 3.0f) return 0;
    return std::atan2(vr, vf) * kRad2Deg;
}

void VehicleController::PlaceWheelModels() {
    if (!chassis_->ready()) return;
    const Vec3 hubs[4] = {frontLeftWheel, frontRightWheel, rearLeftWheel, rearRightWheel};
    // Fewer than four models is fine, and empty entries are skipped; extra ones are ignored.
    const size_t n = std::min<size_t>(4, wheelModels.size());
    for (size_t i = 0; i < n; ++i) {
        GameObject* w = wheelModels[i].get();
        if (!w) continue;
        const int wi = static_cast<int>(i);
        // The wheel hangs below its hub by the current spring length: hub height 0.45 with 0.2 of
        // suspension puts the centre at 0.25 in car space.
        Vec3 local = hubs[i] - Vec3{0, chassis_->suspensionLength(wi), 0};
        Vec3 world = transform().TransformPoint(local);
        float steer = wi < 2 ? steerAngle_ : 0.0f;
        // The rightmost turn applies first: the wheel spins about its axle, then steers, then
        // follows the car. With the last two swapped, a steered wheel would wobble as it rolls.
        Quat rot = transform().rotation() * Quat::Euler(0, steer, 0) * Quat::Euler(chassis_->spin(wi) * kRad2Deg, 0, 0);
        w->transform().SetPosition(world);
        w->transform().SetRotation(rot);
    }
}

// Runs after the frame's ordinary updates, so the models follow where the car stands when drawn.
void VehicleController::LateUpdate() { PlaceWheelModels(); }

}  // namespace ct
