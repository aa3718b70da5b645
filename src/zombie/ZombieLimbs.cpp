/*
 * Swings limbs and rolls the body from one running phase, without animation clips. Each update
 * reads three animator flags, picks a speed from them, advances the phase and writes local
 * rotations for legs, arms and swaying parts. Awake must first record the rest rotations that the
 * roll is applied to.
 */
#include "zombie/ZombieLimbs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/Animator.h"

namespace ct {

namespace {
constexpr float kRunFactor = 2;
constexpr float kLegSwing = 28;   // degrees either way
constexpr float kArmReach = -80;  // arms held out in front
constexpr float kClawSwing = 35;
constexpr float kSwayRoll = 9;  // degrees either way, one roll per stride
}  // namespace

void ZombieLimbs::Describe(Schema<ZombieLimbs>& s) {
    s.field("arms", &ZombieLimbs::arms)
        .field("legs", &ZombieLimbs::legs)
        .field("stride", &ZombieLimbs::stride)
        .field("sway", &ZombieLimbs::sway)
        .field("limp", &ZombieLimbs::limp);
}

// Keeps one entry per sway element, even a missing one, so both lists share their indices.
void ZombieLimbs::Awake() {
    swayRest_.clear();
    for (auto& part : sway) swayRest_.push_back(part ? part->transform().localRotation() : Quat{});
}

// Starting from the stored rest rotation each time keeps rolls from adding up; standing still
// gives roll 0, the rest pose.
void ZombieLimbs::Stagger(bool moving) {
    const float roll = moving ? std::sin(phase_) * kSwayRoll : 0;
    for (size_t i = 0; i < sway.size() && i < swayRest_.size(); ++i)
        if (GameObject* part = sway[i].get())
            part->transform().SetLocalRotation(swayRest_[i] * Quat::AngleAxis(roll, Vec3::Forward()));
}

void ZombieLimbs::Update() {
    if (!anim_) anim_ = gameObject().GetComponent<Animator>();
    const Animator* anim = anim_.get();
    const bool attack = anim && anim->GetBool("attack");
    const bool run = anim && anim->GetBool("run");
    const bool walking = anim && anim->GetBool("walking");
    const float rate = run ? stride * kRunFactor : (walking || attack) ? stride : 0;
    // Wrapping at a full turn leaves the sines below unbroken and keeps the phase small enough to
    // stay precise.
    phase_ = std::fmod(phase_ + rate * Time::deltaTime, 2 * kPi);
    const float swing = std::sin(phase_);
    const bool moving = run || walking;
    for (size_t i = 0; i < legs.size(); ++i)
        if (GameObject* leg = legs[i].get()) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            // Odd legs lose up to 70% of their swing: limp 1 gives 28 * 0.3 = 8.4 degrees.
            const float drag = i % 2 == 0 ? 1.0f : 1.0f - std::clamp(limp, 0.0f, 1.0f) * 0.7f;
            leg->transform().SetLocalRotation(Quat::AngleAxis(moving ? side * swing * kLegSwing * drag : 0,
                                                              Vec3::Right()));
        }
    for (size_t i = 0; i < arms.size(); ++i)
        if (GameObject* arm = arms[i].get()) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            // Attack pitch runs between -80 and -115 degrees; adding side inside the sine puts the
            // two arms out of step.
            const float pitch = attack ? kArmReach - kClawSwing * std::fabs(std::sin(phase_ * 2 + side))
                                       : kArmReach + side * swing * 8;
            arm->transform().SetLocalRotation(Quat::AngleAxis(pitch, Vec3::Right()));
        }
    Stagger(moving);
}

}  // namespace ct
