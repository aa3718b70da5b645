#include "app/CoursePilot.h"

#include <cmath>
#include <string>

#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Names.h"

namespace ct {
namespace {

constexpr float kAim = 8.0f;          // metres ahead on the lane the car steers for
constexpr float kTopSpeed = 40.0f;    // m/s, on open road
constexpr float kCornerSpeed = 7.0f;  // m/s, from 12 m before a corner pad's centre to 10 m past it
constexpr float kWeaveSpeed = 16.0f;  // m/s, while alongside an obstacle
constexpr float kEaseOff = 4.0f;      // m/s², slowing for what comes; planks and all
constexpr float kGravity = 9.81f;
constexpr float kLandInto = 12.0f;  // metres into the landing to aim for, at most

// Half the footprint of the car's body; a plain guess when it has none.
CarSize SizeOf(const VehicleController& car) {
    const auto* body = car.gameObject().GetComponent<Collider>();
    if (!body) return {1.0f, 2.4f};
    const Vec3 size = body->shape().size, scale = car.transform().lossyScale();
    return {size.x * scale.x / 2, size.z * scale.z / 2};
}

// The course's pieces tagged "Hurdle", each as the round it can strike:
// its body, or for a sweeping bar everything the bar reaches.
std::vector<LanePlan::Obstacle> Obstacles(const GameObject& course, const SweeperWatch& sweepers) {
    std::vector<LanePlan::Obstacle> found;
    for (auto& piece : course.children()) {
        if (piece->tag() != tags::Hurdle || !piece->activeInHierarchy()) continue;
        const auto* body = piece->GetComponent<Collider>();
        const Vec3 extents = body ? body->bounds().extents : Vec3{};
        const float sweep = sweepers.ReachOf(*piece);
        found.push_back({piece->transform().position(), std::max({extents.x, extents.z, sweep}), sweep == 0});
    }
    return found;
}

// The takeoff speed that lands the car a little way into the landing, so it
// neither falls short nor flies over what follows. The car leaves the road
// at its slope; above it, only gravity.
float JumpSpeed(const CourseLine::Jump& j) {
    const float x = j.gap + std::min(j.landing / 2, kLandInto);
    const float cos = 1 / std::sqrt(1 + j.slope * j.slope);
    const float fall = 2 * cos * cos * (x * j.slope + j.drop);
    return fall > 0 ? std::min(kTopSpeed, std::sqrt(kGravity * x * x / fall)) : kTopSpeed;
}

// The speed to have now to be down to `then` `metres` further on.
float Arriving(float then, float metres) { return std::sqrt(then * then + 2 * kEaseOff * std::max(0.0f, metres)); }

}  // namespace

CoursePilot::CoursePilot(GameObject& course) : course_(&course), line_(CourseLine::Of(course)) {}

// Obstacles are read when the car is there to measure them against.
void CoursePilot::Plan(const VehicleController& car) {
    planned_ = true;
    if (!course_) return;
    const CarSize size = SizeOf(car);
    const Rigidbody* body = car.body();
    const float mass = body && body->mass > 0 ? body->mass : 1200;
    // Braking on planks and with the wheels not all gripping is weaker than the pedal's force.
    sweepers_ = SweeperWatch(line_, *course_, size, {car.maxEngineForce / mass, 0.8f * car.maxBrakeForce / mass});
    lanes_ = LanePlan(line_, Obstacles(*course_, sweepers_), size);
}

float CoursePilot::Want(float along, float speed) const {
    // Slowed in time for the next corner, obstacle and each jump ahead.
    float want = std::min(kTopSpeed, Arriving(kCornerSpeed, line_.CornerFrom(along - 10) - 12 - along));
    want = std::min(want, Arriving(kWeaveSpeed, lanes_.ObstacleFrom(along) - along));
    for (const CourseLine::Jump& j : line_.jumps())
        if (j.takeoff > along) want = std::min(want, Arriving(JumpSpeed(j), j.takeoff - along));
    return sweepers_.SpeedFor(line_, lanes_, along, speed, want);
}

void CoursePilot::Step() {
    VehicleController* car = VehicleController::Current();
    if (!car || line_.empty()) return;
    if (!planned_) Plan(*car);
    const Transform& t = car->transform();
    const CourseLine::Place at = line_.Follow(t.position(), segment_);
    const Vec3 aim = line_.PointAt(at.along + kAim, lanes_.AcrossAt(at.along + kAim));
    const Vec3 to = (aim - CourseLine::Flat(t.position())).Normalized();
    const Vec3 fwd = CourseLine::Flat(t.forward()).Normalized();
    const float angle = std::atan2(Cross(fwd, to).y, Dot(fwd, to)) * kRad2Deg;
    // Positive: the aim lies to the right, and so does positive steer.
    Input::SetAxis("Horizontal", Clamp(angle / 15.0f, -1, 1));

    const float speed = car->forwardSpeed();
    const float want = Want(at.along, speed);
    float pedal = speed < want ? 1.0f : (speed > want + SweeperWatch::kBand ? -1.0f : 0.0f);
    // Waiting: held on the brake, which would reverse the car once it stands.
    if (want < 1) pedal = speed > 0.2f ? -1.0f : 0.0f;
    Input::SetAxis("Vertical", pedal);
}

}  // namespace ct
