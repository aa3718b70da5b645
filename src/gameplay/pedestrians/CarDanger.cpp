#include "gameplay/pedestrians/CarDanger.h"

#include <algorithm>
#include <cmath>

namespace ct {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

CarDanger::Verdict CarDanger::Assess(const MovingCar& car, Vec3 walker, float walkerRadius) {
    Verdict v;
    const Vec3 d = Flat(walker - car.position);
    const Vec3 vel = Flat(car.velocity);
    v.speed = vel.Length();
    const Vec3 fwd = Flat(car.forward).SqrLength() > 1e-6f ? Flat(car.forward).Normalized() : Vec3::Forward();
    const Vec3 side{fwd.z, 0, -fwd.x};
    const float along = Dot(d, fwd), across = Dot(d, side);
    // Out of the path: to the side the walker already is on.
    v.away = side * (across >= 0 ? 1.0f : -1.0f);
    if (std::fabs(along) <= car.halfLength + walkerRadius && std::fabs(across) <= car.halfWidth + walkerRadius) {
        if (v.speed >= kKnockSpeed) v.kind = Kind::Hit;
        else if (v.speed > 0.3f) v.kind = Kind::Threat;
        return v;
    }
    if (v.speed < 0.5f) return v;
    // Where the car's path passes the walker: closest approach of a point
    // moving at vel to a walker standing still.
    const float t = Dot(d, vel) / (v.speed * v.speed);
    if (t <= 0 || t > kLookAhead) return v;
    const Vec3 miss = d - vel * t;
    const Vec3 dir = vel / v.speed;
    const Vec3 dirSide{dir.z, 0, -dir.x};
    const float lateral = Dot(miss, dirSide);
    if (std::fabs(lateral) > car.halfWidth + kClearance) return v;
    v.kind = Kind::Threat;
    v.seconds = t;
    v.away = dirSide * (lateral >= 0 ? 1.0f : -1.0f);
    return v;
}

}  // namespace ct
