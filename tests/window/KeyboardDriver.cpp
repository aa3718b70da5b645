/*
 * Turns the controls a route planner asks for into key events pushed to the window. Each call
 * reads the car's state, plans again when due, and cuts steer, throttle and brake down to keys
 * held or not. The map of held keys links the calls: while driving, an event goes out only when an
 * entry changes.
 */
#include "KeyboardDriver.h"

#include "gameplay/RoadGraph.h"
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/render/WindowFrame.h"

namespace ct::windowtest {
namespace {

constexpr float kReplanEvery = 3.0f;

// Heading is flattened to the ground plane. The last value is a speed cap, divided by 3.6 as from
// km/h to m/s: maxSpeed 100 with topSpeed 1 gives about 16.7.
RouteDriver::Car CarState(const VehicleController& vc) {
    const Transform& t = vc.transform();
    Vec3 f = t.forward();
    f.y = 0;
    // Keys give full lock and full throttle; a person keeps it slower.
    return {t.position(), f.Normalized(), vc.forwardSpeed(),
            0.6f * vc.maxSpeed * VehicleSettings::CurrentPreset().topSpeed / 3.6f};
}

}  // namespace

void TapKey(Key key) {
    WindowFrame::PushKey(key, true);
    WindowFrame::PushKey(key, false);
}

void KeyboardDriver::Hold(Key key, bool down) {
    // A key not seen before starts as false, so letting it go sends nothing.
    bool& now = held_[key];
    if (now == down) return;
    now = down;
    WindowFrame::PushKey(key, down);
}

// Keys are all or nothing: steer while the wanted lock is clear of the
// middle, with a little slack so the car does not weave on every frame.
void KeyboardDriver::Apply(const RouteDriver::Controls& c) {
    // A held key stays down at a smaller steer than it takes to press it: 0.15 keeps Right held
    // but would not press it.
    const bool right = held_[Key::Right], left = held_[Key::Left];
    Hold(Key::Right, c.steer > (right ? 0.08f : 0.2f));
    Hold(Key::Left, c.steer < -(left ? 0.08f : 0.2f));
    // Up and Down are never wanted together; with brake between 0.1 and 0.3 and no reverse,
    // neither is.
    Hold(Key::Up, !c.reverse && c.throttle > 0.35f && c.brake < 0.1f);
    Hold(Key::Down, c.reverse || c.brake > 0.3f);
    Hold(Key::Space, c.handbrake);
}

bool KeyboardDriver::Drive(GameObject& goal, float dt) {
    VehicleController* vc = VehicleController::Current();
    auto* graph = Engine::Get().FindObjectOfType<RoadGraph>();
    if (!vc || !graph) {
        ReleaseAll();
        return false;
    }
    const RouteDriver::Car car = CarState(*vc);
    if (target_.get() != &goal) {
        target_ = &goal;
        route_.Clear();
    }
    sincePlan_ += dt;
    if (!route_.planned() || sincePlan_ > kReplanEvery) {
        // Reset before planning, so a failed try also restarts the interval.
        sincePlan_ = 0;
        std::string why;
        RouteDriver::Goal g{goal.transform().position(), std::nullopt, &goal, goal.Path()};
        if (!route_.Plan(*graph, car, g, why)) {
            Apply(RouteDriver::Hold(car));
            return false;
        }
    }
    Apply(route_.Drive(car, dt));
    return true;
}

void KeyboardDriver::Stop() {
    if (VehicleController* vc = VehicleController::Current()) Apply(RouteDriver::Hold(CarState(*vc)));
    else ReleaseAll();
}

void KeyboardDriver::ReleaseAll() {
    for (auto& [key, down] : held_)
        if (down) {
            // Marked up as it is released, so a second call sends nothing.
            down = false;
            WindowFrame::PushKey(key, false);
        }
}

}  // namespace ct::windowtest
