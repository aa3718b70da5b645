#pragma once
// The vehicle package's global settings: which handling preset new cars are
// built with and how the player steers. Both live for the process and are
// not kept in the store; the menu and the city pick them by index.
//
//   preset 0 "Standard"  balanced road car (the default after a cold start)
//   preset 1 "Sport"     faster, grippier, sharper steering
//   preset 2 "Drift"     loose rear: slides under power and the handbrake
//   preset 3 "Fun"       sticks to the road, forgives, catches slides itself
//
// Steering-input modes and what they mean on a desktop (keyboard and
// gamepad axes drive the player's car in every mode as well):
//   0 touch buttons   the on-screen VehicleTouchButtons, clickable with the mouse
//   1 tilt (gyro)     device tilt; without one, a gamepad stick, else the
//                     pointer's horizontal position across the screen
//   2 steering wheel  the on-screen VehicleSteeringWheel, dragged with the
//                     finger or mouse; pedals are the touch buttons
//
// The on-screen driving controls show always, never, or (auto, the
// default) while the player drives by pointer or touch: they hide once the
// last input came from the keyboard or a gamepad, and come back at the next
// click or touch.
#include <string>
#include <string_view>

namespace ct {

struct HandlingPreset {
    const char* name;
    float engineForce;  // x the car's maxEngineForce
    float topSpeed;     // x the car's maxSpeed
    float frontGrip;    // tyre friction, about the road's mu
    float rearGrip;
    float handbrakeRearGrip;  // rear grip while the handbrake is held
    float powerSlide;         // rear grip lost per unit of throttle (drift on power)
    float steerAngle;         // x the car's maxSteerAngle at walking pace
    float highSpeedSteer;     // share of the steering angle left at top speed
    float steerSpeed;         // degrees per second the front wheels turn
    float rollInfluence;      // 0 = never rolls over, 1 = as physics says
    float yawStability;       // 0..1: damping of yaw beyond what the steering asks
    float slideRecovery;      // 0..1: share of sideways slip taken out per second
    float downforce;          // N per (m/s)^2
    float angularDamping;     // body angular damping while driving
    float counterSteer;       // share of the slide angle the front wheels steer into by themselves
    float maxSlip;            // degrees of slide the car is held to (0 = no limit)
};

class VehicleSettings {
public:
    enum SteeringMode { TouchButtons = 0, Tilt = 1, SteeringWheel = 2 };
    static constexpr int kStandard = 0, kSport = 1, kDrift = 2, kFun = 3;

    static int handlingPreset();
    // An index outside the table is refused (logged); the preset stays.
    static void SetHandlingPreset(int index);
    static const HandlingPreset& CurrentPreset();
    // Null (logged) outside the table.
    static const HandlingPreset* Preset(int index);
    static int presetCount();

    static int steeringMode();
    // A mode other than 0..2 is refused (logged).
    static void SetSteeringMode(int mode);

    enum OnScreenControls { ControlsAuto = 0, ControlsAlways = 1, ControlsNever = 2 };
    static int onScreenControls();
    // A choice other than 0..2 is refused (logged).
    static void SetOnScreenControls(int choice);
    // Whether the on-screen driving controls are drawn now.
    static bool OnScreenControlsShown();
    // "auto", "always", "never"; and back (-1 for anything else).
    static const char* OnScreenControlsName(int choice);
    static int OnScreenControlsFromName(std::string_view name);

    // Back to the package defaults (preset 0, touch buttons, controls
    // auto); Engine::Reset does it once a setting was changed.
    static void Reset();
};

}  // namespace ct
