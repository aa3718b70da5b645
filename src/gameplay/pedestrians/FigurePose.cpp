#include "gameplay/pedestrians/FigurePose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/graphics/MeshRenderer.h"

namespace ct {

namespace {

// Swing either way at a walk and at a run, degrees; in between it blends.
constexpr float kWalkLegSwing = 26;
constexpr float kRunLegSwing = 48;
constexpr float kRunPace = 3.5f;
constexpr float kArmShare = 0.8f;
// Below this a figure is standing: the limbs settle back to hanging.
constexpr float kStillPace = 0.15f;
// How quickly the measured pace follows the real one (per second).
constexpr float kPaceSmoothing = 10;

void Paint(GameObject* part, size_t slot, Color c) {
    MeshRenderer* r = part ? part->GetComponent<MeshRenderer>() : nullptr;
    if (!r) return;
    Material m = r->material(slot) ? *r->material(slot) : Material{};
    m.color = c;
    r->SetMaterial(slot, m);
}

}  // namespace

void FigurePose::Describe(Schema<FigurePose>& s) {
    s.field("arms", &FigurePose::arms)
        .field("legs", &FigurePose::legs)
        .field("torso", &FigurePose::torso)
        .field("head", &FigurePose::head)
        .field("strideLength", &FigurePose::strideLength)
        .field("frozen", &FigurePose::frozen);
}

void FigurePose::Dress(const FigureLook& look) {
    Paint(torso.get(), 0, look.shirt);
    Paint(torso.get(), 1, look.skin);
    Paint(head.get(), 0, look.skin);
    Paint(head.get(), 1, look.hair);
    for (auto& arm : arms) {
        Paint(arm.get(), 0, look.shirt);
        Paint(arm.get(), 1, look.skin);
    }
    for (auto& leg : legs) Paint(leg.get(), 0, look.trousers);
}

void FigurePose::OnEnable() {
    hasLast_ = false;
    pace_ = 0;
}

void FigurePose::LateUpdate() {
    const float dt = Time::deltaTime;
    const Vec3 at = transform().position();
    if (dt > 0 && hasLast_) {
        const Vec3 moved{at.x - last_.x, 0, at.z - last_.z};
        const float now = std::min(moved.Length() / dt, 12.0f);
        pace_ += (now - pace_) * std::min(1.0f, kPaceSmoothing * dt);
    }
    last_ = at;
    hasLast_ = true;
    if (frozen || dt <= 0) return;
    phase_ = std::fmod(phase_ + 2 * kPi * pace_ * dt / std::max(0.3f, strideLength), 2 * kPi);
    const float run = std::clamp((pace_ - 1.5f) / (kRunPace - 1.5f), 0.0f, 1.0f);
    const float wanted = pace_ < kStillPace ? 0 : kWalkLegSwing + (kRunLegSwing - kWalkLegSwing) * run;
    // The swing grows and dies away rather than snapping, so a stop looks like one.
    amplitude_ += (wanted - amplitude_) * std::min(1.0f, kPaceSmoothing * dt);
    const float swing = std::sin(phase_) * amplitude_;
    Pose(swing, -swing * kArmShare);
}

void FigurePose::Pose(float legDegrees, float armDegrees) {
    legSwing_ = legDegrees;
    // Turning about +x by a positive angle swings a hanging limb backwards,
    // so forward is the negative angle.
    for (size_t i = 0; i < legs.size(); ++i)
        if (GameObject* leg = legs[i].get()) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            leg->transform().SetLocalRotation(Quat::AngleAxis(-side * legDegrees, Vec3::Right()));
        }
    for (size_t i = 0; i < arms.size(); ++i)
        if (GameObject* arm = arms[i].get()) {
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            arm->transform().SetLocalRotation(Quat::AngleAxis(-side * armDegrees, Vec3::Right()));
        }
}

}  // namespace ct
