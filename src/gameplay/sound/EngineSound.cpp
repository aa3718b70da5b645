#include "gameplay/sound/EngineSound.h"

#include <algorithm>
#include <cmath>

#include "gameplay/sound/GameSounds.h"
#include "platform/audio/ClipNames.h"
#include "platform/audio/SoundMix.h"
#include "platform/audio/SpatialSound.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace ct {
namespace {

// Where each gear ends, as a share of the top speed; the revs run from
// kShiftRevs (just after a change up) to 1 inside a gear.
constexpr float kGearTop[EngineSound::kGears] = {0.2f, 0.38f, 0.57f, 0.78f, 1.0f};
constexpr float kShiftRevs = 0.45f;
constexpr float kDipSeconds = 0.18f;
constexpr float kRevsPerSecond = 4;    // how fast the revs follow
constexpr float kDeathSeconds = 1.2f;  // the note dies away over this
constexpr float kContactGap = 0.3f;    // seconds apart two touches are two impacts
constexpr float kThumpSpeed = 2.5f;    // m/s of impact heard at all
constexpr float kCrashSpeed = 8;       // m/s from which it is a crash, not a thump

float Smooth(float from, float to, float rate, float dt) {
    const float step = rate * dt;
    return from < to ? std::min(to, from + step) : std::max(to, from - step);
}

float Ramp(float x, float lo, float hi) { return std::clamp((x - lo) / (hi - lo), 0.0f, 1.0f); }

}  // namespace

void EngineSound::Describe(Schema<EngineSound>& s) {
    s.field("volume", &EngineSound::volume).field("range", &EngineSound::range);
}

void EngineSound::Start() {
    controller_ = gameObject().GetComponent<VehicleController>();
    const Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    heavy_ = body && body->mass >= kHeavyMass;
    engine_.SetClip(heavy_ ? clips::HeavyEngine : clips::Engine);
    tyres_.SetClip(clips::Tyres);
    skid_.SetClip(clips::Skid);
}

void EngineSound::OnDisable() {
    engine_.Stop();
    tyres_.Stop();
    skid_.Stop();
}

void EngineSound::Drive(float speedKmh, float topSpeedKmh, float throttle, float slip) {
    driven_ = true;
    driveInputs_.speed = std::isfinite(speedKmh) ? std::fabs(speedKmh) : 0.0f;
    driveInputs_.top = std::isfinite(topSpeedKmh) && topSpeedKmh > 1 ? topSpeedKmh : 150.0f;
    driveInputs_.throttle = std::isfinite(throttle) ? std::clamp(throttle, 0.0f, 1.0f) : 0.0f;
    driveInputs_.slip = std::isfinite(slip) ? std::clamp(slip, 0.0f, 1.0f) : 0.0f;
}

EngineSound::Inputs EngineSound::Read() const {
    const VehicleController* vc = controller_.get();
    if (driven_ || !vc) return driveInputs_;
    Inputs in;
    in.speed = std::fabs(vc->speed());
    in.top = std::max(10.0f, vc->reversing() ? vc->maxReverseSpeed : vc->maxSpeed);
    in.throttle = vc->isActiveAndEnabled() ? std::max(vc->throttleInput(), vc->reversing() ? vc->brakeInput() : 0.0f)
                                           : 0.0f;
    for (int w = 0; w < 4; ++w) in.slip = std::max(in.slip, vc->wheelSkid(w));
    in.handbrake = vc->handbrakeInput();
    in.engineOn = vc->engineOn();
    return in;
}

// Revs a gear gives at this speed: from kShiftRevs at its bottom to 1 at
// its top (first gear from idle). Standing still the throttle revs it.
float EngineSound::TargetRevs(float speed01, float throttle) const {
    const auto g = static_cast<size_t>(gear_ - 1);
    const float lo = g == 0 ? 0.0f : kGearTop[g - 1];
    const float within = Ramp(speed01, lo, kGearTop[g]);
    const float bottom = g == 0 ? 0.0f : kShiftRevs;
    const float driven = bottom + (1 - bottom) * within;
    // Lifting off lets the revs sag below what the road turns.
    return std::max(driven * (0.7f + 0.3f * throttle), throttle * 0.35f * (speed01 < 0.02f ? 1.0f : 0.0f));
}

void EngineSound::Shift(float speed01, float dt) {
    const auto g = static_cast<size_t>(gear_ - 1);
    if (gear_ < kGears && speed01 > kGearTop[g]) {
        ++gear_;
        dip_ = kDipSeconds;
    } else if (gear_ > 1 && speed01 < kGearTop[g - 1] * 0.9f) {
        --gear_;
    }
    dip_ = std::max(0.0f, dip_ - dt);
}

void EngineSound::Update() {
    const float dt = Time::deltaTime;
    const Inputs in = Read();
    driven_ = false;
    const float speed01 = std::clamp(in.speed / in.top, 0.0f, 1.0f);
    if (dt > 0) {
        Shift(speed01, dt);
        revs_ = Smooth(revs_, TargetRevs(speed01, in.throttle), kRevsPerSecond, dt);
        if (wasOn_ && !in.engineOn) GameSounds::PlayAt(clips::Cough, transform().position(), volume, range);
        running_ = Smooth(running_, in.engineOn ? 1.0f : 0.0f, 1 / kDeathSeconds, dt);
        wasOn_ = in.engineOn;
    }
    const SpatialSound::Placement where = SpatialSound::At(transform().position(), range);
    const float heard = volume * where.gain * SoundMix::Gain(SoundMix::Bus::Effects);

    // The note climbs with the road speed and with the revs inside the gear,
    // so it rises through the gears with a drop at each change.
    const float pull = 0.9f + 0.1f * in.throttle;
    const float pitch = (0.8f + 0.9f * speed01 + 1.1f * revs_) * pull * (0.6f + 0.4f * running_);
    const float dip = dip_ > 0 ? 0.55f : 1.0f;
    const float loud = (0.45f + 0.35f * in.throttle + 0.2f * revs_) * dip * running_;
    engine_.Set(heard * loud, pitch, where.pan);

    const float moving = Ramp(in.speed, 3, 15);
    tyres_.Set(heard * 0.7f * Ramp(in.slip, 0.25f, 0.7f) * moving, 0.9f + 0.2f * in.slip, where.pan);
    skid_.Set(heard * 0.6f * (in.handbrake ? 1.0f : 0.0f) * Ramp(in.speed, 5, 25), 0.8f + 0.4f * speed01, where.pan);
}

void EngineSound::FixedUpdate() {
    if (const Rigidbody* body = gameObject().GetComponent<Rigidbody>()) stepVelocity_ = body->velocity();
}

void EngineSound::OnCollisionStay(Collision& c) {
    // A touch that goes on (leaning on a wall) is one impact, heard when it
    // starts.
    const bool fresh = lastContact_ < 0 || Time::time - lastContact_ > kContactGap;
    lastContact_ = Time::time;
    if (!fresh) return;
    // Contacts arrive after the step has resolved them, when the bodies
    // hardly move against each other any more: how hard it was is how much
    // the step changed this car's velocity.
    const Rigidbody* body = gameObject().GetComponent<Rigidbody>();
    const float change = body ? (stepVelocity_ - body->velocity()).Length() : 0.0f;
    const float impact = std::max(c.relativeVelocity.Length(), change);
    Log::Debug("EngineSound: " + gameObject().name() + " hit " + c.gameObject().name() + " at " +
               std::to_string(impact) + " m/s");
    if (!(impact >= kThumpSpeed)) return;
    const float level = volume * std::clamp(impact / 15.0f, 0.2f, 1.0f);
    GameSounds::PlayAt(impact >= kCrashSpeed ? clips::Crash : clips::Thump, transform().position(), level, range);
}

}  // namespace ct
