/*
 * Dragging adds to a clamped angle, and Update unwinds that angle whenever the wheel is not held.
 * Value scans the active objects and returns the first enabled wheel's angle as a share of its
 * full lock.
 */
#include "platform/packages/vehicle/VehicleSteeringWheel.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace ct {

void VehicleSteeringWheel::Describe(Schema<VehicleSteeringWheel>& s) {
    s.field("maxAngle", &VehicleSteeringWheel::maxAngle)
        .field("degreesPerPixel", &VehicleSteeringWheel::degreesPerPixel)
        .field("returnSpeed", &VehicleSteeringWheel::returnSpeed);
}

float VehicleSteeringWheel::value() const { return maxAngle > 0 ? std::clamp(angle_ / maxAngle, -1.0f, 1.0f) : 0.0f; }

void VehicleSteeringWheel::SetAngle(float degrees) {
    // fabs keeps the lower bound below the upper one even for a negative maxAngle.
    angle_ = std::clamp(degrees, -std::fabs(maxAngle), std::fabs(maxAngle));
}

void VehicleSteeringWheel::OnDrag(PointerEventData& e) { SetAngle(angle_ + e.delta.x * degreesPerPixel); }

void VehicleSteeringWheel::Update() {
    if (held_) return;
    // Springs back on real time, so a paused game's wheel still centres.
    float step = returnSpeed * Time::unscaledDeltaTime;
    // At 540 degrees per second a 0.02 s frame turns 10.8 degrees; a smaller angle snaps to 0
    // instead of swinging past the centre.
    if (std::fabs(angle_) <= step) angle_ = 0;
    else angle_ -= std::copysign(step, angle_);
}

void VehicleSteeringWheel::OnDisable() {
    held_ = false;
    angle_ = 0;
}

float VehicleSteeringWheel::Value() {
    float v = 0;
    bool found = false;
    Engine::Get().ForEachActive([&](GameObject& go) {
        if (found) return;
        if (auto* w = go.GetComponent<VehicleSteeringWheel>(); w && w->isActiveAndEnabled()) {
            v = w->value();
            found = true;
        }
    });
    return v;
}

}  // namespace ct
