#pragma once
// What a car means to someone on foot: nothing, a threat to get out of the
// way of (it will pass close within a couple of seconds), or a hit (it is
// on them, fast enough to knock them over). Flat geometry on the ground
// plane; the car is a box along its heading.
#include "platform/core/Math.h"

namespace ct {

struct MovingCar {
    Vec3 position;
    Vec3 forward;   // unit, flat
    Vec3 velocity;  // m/s, world
    float halfLength = 2.3f;
    float halfWidth = 1.0f;
};

class CarDanger {
public:
    enum class Kind { None, Threat, Hit };
    struct Verdict {
        Kind kind = Kind::None;
        Vec3 away{};        // flat unit direction out of the car's path
        float seconds = 0;  // until the car is closest
        float speed = 0;    // the car's, m/s
    };

    // Seconds ahead a walker looks, and how close a pass counts as a threat.
    static constexpr float kLookAhead = 2.2f;
    static constexpr float kClearance = 1.6f;
    // Slower than this a car bumps nobody over (parking, creeping).
    static constexpr float kKnockSpeed = 2.5f;

    static Verdict Assess(const MovingCar& car, Vec3 walker, float walkerRadius = 0.3f);
};

}  // namespace ct
