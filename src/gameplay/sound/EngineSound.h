#pragma once
// The sound of a vehicle: its engine note, whose pitch and loudness follow
// revs from a simple gearbox (idle, pulling, lifting off, a dip at each
// change up), tyre squeal in slides, a scrub under the handbrake, a thump or
// crash on impacts, and a cough when the engine dies (the tank ran dry).
// Heavy vehicles (trucks, the ambulance, the fire engine) have a deeper
// note. Spatial: a car far from the camera is quieter and to one side.
//
// It reads the VehicleController on its own object; a vehicle driven some
// other way (traffic on rails) calls Drive every frame instead.
#include "platform/audio/LoopVoice.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class VehicleController;

class EngineSound : public Behaviour {
public:
    static void Describe(Schema<EngineSound>& s);
    static constexpr float kHeavyMass = 2500;  // kg from which the note is the heavy one
    static constexpr int kGears = 5;

    float volume = 0.6f;
    float range = 90;  // metres at which the car fades out

    // For a vehicle without a VehicleController: speed in km/h, its top
    // speed, throttle 0..1 and how much its tyres slide 0..1.
    void Drive(float speedKmh, float topSpeedKmh, float throttle, float slip);

    // Readouts (tests, the HUD if it wants them).
    float revs() const { return revs_; }  // 0 idle .. 1 the top of a gear
    int gear() const { return gear_; }    // 1..kGears
    float enginePitch() const { return engine_.pitch(); }
    float engineVolume() const { return engine_.volume(); }
    bool heavy() const { return heavy_; }

    void Start() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionStay(Collision& c) override;

private:
    struct Inputs {
        float speed = 0, top = 150, throttle = 0, slip = 0;
        bool handbrake = false, engineOn = true;
    };
    Inputs Read() const;
    void Shift(float speed01, float dt);
    float TargetRevs(float speed01, float throttle) const;

    Ref<VehicleController> controller_;
    bool driven_ = false;  // Drive was called this frame
    Inputs driveInputs_;
    LoopVoice engine_, tyres_, skid_;
    bool heavy_ = false;
    float revs_ = 0;
    int gear_ = 1;
    float dip_ = 0;      // seconds left of the change-up dip
    float running_ = 1;  // 0 dead .. 1 running: the note fades as it dies
    bool wasOn_ = true;
    double lastContact_ = -1;  // scaled time of the last touch
    Vec3 stepVelocity_{};      // the body's velocity before this physics step
};

}  // namespace ct
