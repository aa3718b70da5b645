/*
 * Works out the pose in each frame from the local pose saved in Start and the time run since, not
 * from the previous pose, so rounding in the pose does not pile up.
 */
#include "platform/graphics/SpinAndBob.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace ct {

void SpinAndBob::Describe(Schema<SpinAndBob>& s) {
    s.field("degreesPerSecond", &SpinAndBob::degreesPerSecond)
        .field("bobHeight", &SpinAndBob::bobHeight)
        .field("bobSeconds", &SpinAndBob::bobSeconds);
}

void SpinAndBob::Start() {
    rest_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void SpinAndBob::Update() {
    time_ += Time::deltaTime;
    // At 1.6 s a bob, 0.4 s is the top; zero or less stays level.
    const float phase = bobSeconds > 0 ? 2 * kPi * time_ / bobSeconds : 0;
    transform().SetLocalPosition(rest_ + Vec3{0, bobHeight * std::sin(phase), 0});
    transform().SetLocalRotation(Quat::Euler({0, std::fmod(degreesPerSecond * time_, 360.0f), 0}) * restRotation_);
}

}  // namespace ct
