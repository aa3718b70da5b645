#include "app/TrafficGap.h"

#include <algorithm>
#include <cmath>

#include "gameplay/traffic/TrafficCar.h"
#include "gameplay/traffic/TrafficSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "progress/Names.h"

namespace ct {

namespace {
constexpr float kGap = 3.0f;          // m bumper to bumper when standing
constexpr float kBraking = 3.0f;      // m/s^2 it plans to stop with
constexpr float kPassed = 14;         // m clear on its own line: back into it
constexpr float kMidStreet = 20;      // m from a junction: a car standing there is in no queue
constexpr float kFacingUs = 6;        // m nose to nose: a car waiting on this one
constexpr float kWedgedAfter = 3;     // s facing a car that waits on it before backing off
constexpr float kQueuePatience = 25;  // s behind a queue before it noses on anyway
}  // namespace

void TrafficGap::Clear() {
    blocked_ = 0;
    boxWait_ = 0;
    edging_ = 0;
    nudging_ = 0;
    side_ = 0;
}

std::vector<RouteDriver::Obstacle> TrafficGap::Traffic(Vec3 at, Vec3 forward, float halfLength, float dt) {
    std::vector<RouteDriver::Obstacle> out;
    cars_.clear();
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::Traffic))
        if (const TrafficCar* car = go->GetComponent<TrafficCar>()) {
            // One knocked off its lane may stand at any angle: as wide as it is long.
            const bool lost = car->mode() == TrafficCar::Mode::Lost;
            out.push_back({go->transform().position(), lost ? car->halfLength : car->halfWidth, car->halfLength});
            cars_.push_back(car);
        }
    // Looked up once per scene: a walk over every object of the city.
    if (!system_.get() || !system_->isActiveAndEnabled()) system_ = Engine::Get().FindObjectOfType<TrafficSystem>();
    const TrafficSystem* system = system_.get();
    if (edging_ > 0) edging_ = std::max(0.0f, edging_ - dt);
    if (!system || edging_ > 0) return out;
    const float half = system->junctionHalfSize();
    for (Vec3 node : system->BusyJunctions()) {
        const Vec3 to{node.x - at.x, 0, node.z - at.z};
        if (to.Length() > half + halfLength && Dot(to, forward) > 0) out.push_back({node, half, half});
    }
    return out;
}

TrafficGap::Blocker TrafficGap::Kind(int who, const RouteDriver::Car& car, float halfLength) const {
    if (who < 0) return Blocker::None;
    if (static_cast<size_t>(who) >= cars_.size()) return Blocker::Junction;
    const TrafficCar* other = cars_[static_cast<size_t>(who)];
    if (other->mode() == TrafficCar::Mode::Lost) return Blocker::Stranded;
    const Vec3 toUs = car.position - other->position();
    const Vec3 flat{toUs.x, 0, toUs.z};
    if (Dot(other->heading(), flat) > 0 && flat.Length() < halfLength + other->halfLength + kFacingUs)
        return Blocker::WaitingOnUs;
    if (other->speed() < 0.2f && other->toJunction() > kMidStreet) return Blocker::Stranded;
    return Blocker::Queue;
}

void TrafficGap::Apply(RouteDriver& driver, const RouteDriver::Car& car, float halfWidth, float halfLength, float dt) {
    const std::vector<RouteDriver::Obstacle> cars = Traffic(car.position, car.forward, halfLength, dt);
    int who = -1;
    const float own = driver.FreeAhead(cars, halfWidth, 0, kReach, &who);
    if (side_ != 0 && own > kPassed) side_ = 0;
    const float free = side_ != 0 ? driver.FreeAhead(cars, halfWidth, side_, kReach) : own;
    // Nothing in reach: no limit but the driver's own.
    float cap = free >= kReach ? 1e9f : std::sqrt(2 * kBraking * std::max(0.0f, free - kGap));
    if (nudging_ > 0) {
        nudging_ = std::max(0.0f, nudging_ - dt);
        cap = std::max(cap, kNudgeSpeed);
    }
    const bool standing = cap < 0.3f && std::fabs(car.speed) < 0.5f;
    blocked_ = standing ? blocked_ + dt : 0;
    boxWait_ = standing ? boxWait_ + dt : 0;
    if (standing) Unblock(driver, cars, Kind(who, car, halfLength), halfWidth);
    driver.SetTraffic(cap, side_);
}

// What it does about a car it has stood behind, by what that car is doing.
void TrafficGap::Unblock(RouteDriver& driver, const std::vector<RouteDriver::Obstacle>& cars, Blocker kind,
                         float halfWidth) {
    switch (kind) {
        case Blocker::Junction:
            if (boxWait_ > kBoxPatience) {
                boxWait_ = 0;
                edging_ = kEdgeFor;
            }
            break;
        case Blocker::WaitingOnUs:
            if (blocked_ > kWedgedAfter) {
                blocked_ = 0;
                driver.BackOff(0);
            }
            break;
        case Blocker::Stranded:
            if (side_ == 0 && blocked_ > kPassAfter &&
                driver.FreeAhead(cars, halfWidth, kPassSide, kPassRoom) >= kPassRoom) {
                side_ = kPassSide;
                blocked_ = 0;
            } else if (blocked_ > kNudgeAfter) {
                blocked_ = 0;
                nudging_ = kNudgeFor;
            }
            break;
        case Blocker::Queue:
            if (blocked_ > kQueuePatience) {
                blocked_ = 0;
                nudging_ = kNudgeFor;
            }
            break;
        case Blocker::None: break;
    }
}

}  // namespace ct
