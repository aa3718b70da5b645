/*
 * Once per frame this turns the car's control readouts into a lamp state with For, then has Put
 * write a colour for each lamp name into the materials of the body's renderer. The state is kept
 * so that other code can read it. Without a body or a renderer the frame is skipped and the last
 * state stands.
 */
#include "platform/packages/vehicle/VehicleLights.h"

#include "platform/core/GameObject.h"
#include "platform/graphics/LampNames.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct {
namespace {

constexpr float kPressed = 0.1f;
constexpr Color kHeadOn{1.0f, 0.97f, 0.86f, 1}, kHeadOff{0.55f, 0.56f, 0.58f, 1};
constexpr Color kTailOn{1.0f, 0.12f, 0.08f, 1}, kTailOff{0.42f, 0.04f, 0.04f, 1};
constexpr Color kReverseOn{1.0f, 1.0f, 0.96f, 1}, kReverseOff{0.5f, 0.5f, 0.5f, 1};

}  // namespace

void VehicleLights::Describe(Schema<VehicleLights>& s) {
    s.field("body", &VehicleLights::body).field("headlights", &VehicleLights::headlights);
}

VehicleLights::State VehicleLights::For(bool reversing, float throttle, float brake, bool handbrake) {
    State s;
    // The pedals swap in reverse: throttle 0.5 lights the brake lamps, and brake 0.5 lights the
    // reversing lamps instead.
    s.brake = handbrake || (reversing ? throttle > kPressed : brake > kPressed);
    s.reverse = reversing && brake > kPressed;
    return s;
}

void VehicleLights::Put(MeshRenderer& r, const char* name, Color c) {
    for (Material& m : r.materials)
        if (m.name == name) {
            m.color = c;
            m.kind = MaterialKind::Light;
            return;
        }
    // A missing lamp is appended once; later frames find it by name.
    r.materials.push_back(Material{name, c, MaterialKind::Light});
}

void VehicleLights::LateUpdate() {
    GameObject* b = body.get();
    MeshRenderer* r = b ? b->GetComponent<MeshRenderer>() : nullptr;
    if (!r) return;
    const VehicleController* car = gameObject().GetComponent<VehicleController>();
    // A disabled controller counts as parked, so its last inputs light nothing.
    state_ = car && car->enabled()
                 ? For(car->reversing(), car->throttleInput(), car->brakeInput(), car->handbrakeInput())
                 : State{};
    Put(*r, lamps::kHead, headlights ? kHeadOn : kHeadOff);
    Put(*r, lamps::kTail, state_.brake ? kTailOn : kTailOff);
    Put(*r, lamps::kReverse, state_.reverse ? kReverseOn : kReverseOff);
}

}  // namespace ct
