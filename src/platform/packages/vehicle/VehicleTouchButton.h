#pragma once
// An on-screen driving button (accelerate, brake, left, right, handbrake):
// held while the finger or mouse is down on it. The player's car reads the
// held buttons by role; the tutorial reads `held()` of each.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class VehicleTouchButton : public Component, public PointerHandler {
public:
    static void Describe(Schema<VehicleTouchButton>& s);
    enum Role { Accelerate = 0, Brake = 1, Left = 2, Right = 3, Handbrake = 4 };

    int role = Accelerate;

    bool held() const { return held_; }
    // For scripts and tests; a hidden button is never held.
    void SetHeld(bool held);
    // Whether any shown button with this role is held.
    static bool AnyHeld(int role);

    void OnPointerDown(PointerEventData&) override { SetHeld(true); }
    void OnPointerUp(PointerEventData&) override { SetHeld(false); }
    void OnEnable() override;
    void OnDisable() override;

private:
    bool held_ = false;
};

}  // namespace ct
