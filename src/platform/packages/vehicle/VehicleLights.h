#pragma once
// A vehicle's lamps: headlights always lit, brake lights bright while the
// car brakes (or holds its handbrake), reversing lights while it backs up.
// Reads the VehicleController on its own object (none: a parked car, lamps
// dark but for the headlights) and writes the lamp materials (LampNames.h)
// of the body's renderer every frame, after anything that repaints it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"
#include "platform/graphics/Material.h"

namespace ct {

class MeshRenderer;

class VehicleLights : public Behaviour {
public:
    static void Describe(Schema<VehicleLights>& s);

    Ref<GameObject> body;  // the object whose renderer draws the lamps
    bool headlights = true;

    struct State {
        bool brake = false, reverse = false;
        bool operator==(const State&) const = default;
    };
    // What the lamps show for the controls as the controller holds them
    // (a reversing car's throttle is its brake).
    static State For(bool reversing, float throttle, float brake, bool handbrake);
    State state() const { return state_; }

    void LateUpdate() override;

private:
    static void Put(MeshRenderer& r, const char* name, Color c);
    State state_;
};

}  // namespace ct
