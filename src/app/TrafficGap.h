#pragma once
// How the story autopilot drives among the city's traffic, as a careful
// player would: it keeps a gap to the car ahead on its line and stops
// behind it, and waits short of a junction a car of the traffic is
// crossing. A car that stands in its way out of any queue (knocked aside,
// turned over) it passes on the left once the other lane is clear that far,
// then takes its own lane again; a car nose to nose with it, waiting on it,
// it backs away from. With no way round, or behind a queue that never
// moves, it creeps on at walking pace and noses its way through.
#include <vector>

#include "app/RouteDriver.h"
#include "platform/core/Ref.h"

namespace ct {

class TrafficCar;
class TrafficSystem;

class TrafficGap {
public:
    // Tells `driver` what the traffic allows this frame.
    void Apply(RouteDriver& driver, const RouteDriver::Car& car, float halfWidth, float halfLength, float dt);
    void Clear();

    bool passing() const { return side_ != 0; }
    float blockedFor() const { return blocked_; }

    static constexpr float kReach = 40;        // m along the line it looks
    static constexpr float kPassAfter = 5;     // s stood behind a car before passing it
    static constexpr float kPassSide = -3.4f;  // m: the other lane
    static constexpr float kPassRoom = 28;     // m of the other lane that must be clear
    static constexpr float kBoxPatience = 6;   // s waiting for a junction before edging in
    static constexpr float kEdgeFor = 4;       // s it then pays the junction no heed
    static constexpr float kNudgeAfter = 10;   // s stood still with no way round
    static constexpr float kNudgeFor = 5;      // s it then creeps on
    static constexpr float kNudgeSpeed = 2;    // m/s

private:
    // What stands in its way: a junction a car is crossing, a car waiting
    // on this one (nose to nose), a car out of the running or standing
    // mid-street, or a car in a queue that will move.
    enum class Blocker { None, Junction, WaitingOnUs, Stranded, Queue };
    Blocker Kind(int who, const RouteDriver::Car& car, float halfLength) const;
    void Unblock(RouteDriver& driver, const std::vector<RouteDriver::Obstacle>& cars, Blocker kind, float halfWidth);
    // The traffic's cars, and the junctions one of them is crossing (as
    // boxes to wait short of) unless the car is in that junction already
    // or has waited for one so long that it edges in anyway.
    std::vector<RouteDriver::Obstacle> Traffic(Vec3 at, Vec3 forward, float halfLength, float dt);
    Ref<TrafficSystem> system_;
    std::vector<const TrafficCar*> cars_;  // the traffic's cars, in the order of the obstacles
    float blocked_ = 0;
    float boxWait_ = 0;
    float edging_ = 0;
    float nudging_ = 0;  // s left edging into a junction it waited too long for
    float side_ = 0;
};

}  // namespace ct
