#include "app/SweeperWatch.h"

#include <algorithm>
#include <cmath>

#include "camera/LightRotate.h"
#include "platform/physics/Collider.h"
#include "progress/Names.h"

namespace ct {
namespace {

constexpr float kRoom = 0.7f;        // kept between the car and a bar, for the pilot's own wander
constexpr float kLookAhead = 70.0f;  // metres: bars further on are judged later
constexpr float kStep = 1.0f / 30;   // seconds between the looks forward
constexpr float kHorizon = 30.0f;    // seconds: a pace slower than this is no way through
constexpr float kSlack = 0.25f;      // seconds the car may come early or late
constexpr float kWaitDecel = 3.0f;   // m/s², easing to a stop short of the bars
constexpr float kWaitRoom = 1.5f;    // metres left between the waiting car and their reach
constexpr float kPaces[] = {36, 30, 25, 21, 17, 14, 11, 8, 6};  // m/s, tried below the one wanted

// Whether the segment a-b (in the box's own frame) meets the box of half
// sizes `half` around the origin.
bool SegmentMeetsBox(Vec3 a, Vec3 b, Vec3 half) {
    float t0 = 0, t1 = 1;
    const float from[2] = {a.x, a.z}, d[2] = {b.x - a.x, b.z - a.z}, h[2] = {half.x, half.z};
    for (int k = 0; k < 2; ++k) {
        if (std::abs(d[k]) < 1e-6f) {
            if (std::abs(from[k]) > h[k]) return false;
            continue;
        }
        float lo = (-h[k] - from[k]) / d[k], hi = (h[k] - from[k]) / d[k];
        if (lo > hi) std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
        if (t0 > t1) return false;
    }
    return true;
}

// The two ends of a bar along its own x, and its half thickness.
struct Ends {
    Vec3 a, b;
    float thickness;
};
Ends EndsOf(const GameObject& piece) {
    const Transform& t = piece.transform();
    const Vec3 c = CourseLine::Flat(t.position()), dir = CourseLine::Flat(t.right()).Normalized();
    const Vec3 scale = t.lossyScale();
    return {c - dir * (scale.x / 2), c + dir * (scale.x / 2), scale.z / 2};
}

}  // namespace

SweeperWatch::SweeperWatch(const CourseLine& line, const GameObject& course, CarSize car, Pedals pedals)
    : car_(car), pedals_(pedals) {
    for (auto& piece : course.children()) {
        const auto* turn = piece->GetComponent<LightRotate>();
        if (piece->tag() != tags::Hurdle || !turn || !piece->activeInHierarchy()) continue;
        const Vec3 pivot = CourseLine::Flat(piece->transform().position());
        std::vector<Collider*> parts;
        piece->GetComponentsInChildren(parts);
        for (Collider* part : parts) {
            const Ends e = EndsOf(part->gameObject());
            const float reach = std::max(Distance(e.a, pivot), Distance(e.b, pivot)) + e.thickness;
            bars_.push_back({piece.get(), &part->gameObject(), pivot, turn->speed, line.Locate(pivot).along, reach});
        }
    }
}

float SweeperWatch::ReachOf(const GameObject& piece) const {
    float reach = 0;
    for (const Bar& b : bars_)
        if (b.sweeper == &piece) reach = std::max(reach, b.reach);
    return reach;
}

// The stretch of line over which a car's centre puts some of the car in
// reach of a bar still ahead; empty (from > to) when there is none.
SweeperWatch::Zone SweeperWatch::ZoneAhead(float along) const {
    Zone z{INFINITY, -INFINITY};
    for (const Bar& b : bars_) {
        const float reach = b.reach + car_.halfLength + kRoom;
        if (!b.piece || b.along + reach < along || b.along - reach > along + kLookAhead) continue;
        z.from = std::min(z.from, b.along - reach);
        z.to = std::max(z.to, b.along + reach);
    }
    return z;
}

bool SweeperWatch::Strikes(const Bar& bar, float seconds, Vec3 carAt, Vec3 carDir) const {
    const Ends now = EndsOf(*bar.piece);
    const Quat turn = Quat::AngleAxis(bar.degreesPerSecond * seconds, Vec3::Up());
    const Vec3 right = CourseLine::RightOf(carDir);
    auto local = [&](Vec3 p) {
        const Vec3 d = bar.pivot + turn * (p - bar.pivot) - carAt;
        return Vec3{Dot(d, right), 0, Dot(d, carDir)};
    };
    const float room = kRoom + now.thickness;
    return SegmentMeetsBox(local(now.a), local(now.b), {car_.halfWidth + room, 0, car_.halfLength + room});
}

// Plays the car forward from `along` at `speed`, held at `pace` (0: on the
// brake), and tells when a bar first strikes it: never (infinity) when it
// leaves the zone behind untouched, kHorizon when it is still in there.
float SweeperWatch::FirstStrike(const CourseLine& line, const LanePlan& lanes, float along, float speed, float pace,
                                Zone zone) const {
    const float most = pace < 1 ? 0 : pace + kBand;
    for (float t = 0; t < kHorizon; t += kStep) {
        if (along > zone.to) return INFINITY;
        if (along >= zone.from) {
            const Vec3 at = line.PointAt(along, lanes.AcrossAt(along)), dir = line.DirectionAt(along);
            for (const Bar& b : bars_)
                if (b.piece && std::abs(b.along - along) <= b.reach + car_.halfLength + kRoom &&
                    (Strikes(b, t - kSlack, at, dir) || Strikes(b, t, at, dir) || Strikes(b, t + kSlack, at, dir)))
                    return t;
        }
        if (speed < pace) speed = std::min(pace, speed + pedals_.speedUp * kStep);
        else if (speed > most) speed = std::max(most, speed - pedals_.slowDown * kStep);
        along += speed * kStep;
    }
    return kHorizon;
}

float SweeperWatch::SpeedFor(const CourseLine& line, const LanePlan& lanes, float along, float speed,
                             float want) const {
    const Zone zone = ZoneAhead(along);
    if (zone.from > zone.to) return want;
    std::vector<float> paces{want};
    for (float pace : kPaces)
        if (pace < want) paces.push_back(pace);
    paces.push_back(0);
    // The fastest pace that gets through, and the one struck last.
    float latest = -1, safest = want;
    for (float pace : paces) {
        const float strike = FirstStrike(line, lanes, along, speed, pace, zone);
        if (std::isinf(strike)) return pace;
        if (strike > latest) {
            latest = strike;
            safest = pace;
        }
    }
    // None gets through now: wait short of the reach if the car can stop
    // there for a gap to come, else put off the strike for as long as can be.
    const float room = zone.from - kWaitRoom - along;
    if (speed * speed / (2 * pedals_.slowDown) >= room + kWaitRoom) return safest;
    return room > 0 ? std::sqrt(2 * kWaitDecel * room) : 0;
}

}  // namespace ct
