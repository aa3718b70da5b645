#pragma once
// The on-screen steering wheel of steering mode 2: dragged sideways it
// turns up to `maxAngle` either way, and springs back to the centre when
// let go. The player's car reads `Value()` of the shown wheel.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class VehicleSteeringWheel : public Behaviour, public PointerHandler {
public:
    static void Describe(Schema<VehicleSteeringWheel>& s);

    float maxAngle = 270;       // degrees of wheel turn for full lock
    float degreesPerPixel = 1;  // drag sensitivity, canvas pixels
    float returnSpeed = 540;    // degrees per second back to centre

    float angle() const { return angle_; }
    float value() const;  // -1..1, positive = right
    bool held() const { return held_; }
    // The shown wheel's value (0 when none is shown).
    static float Value();
    // For scripts and tests.
    void SetAngle(float degrees);

    void OnPointerDown(PointerEventData&) override { held_ = true; }
    void OnPointerUp(PointerEventData&) override { held_ = false; }
    void OnDrag(PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

private:
    float angle_ = 0;
    bool held_ = false;
};

}  // namespace ct
