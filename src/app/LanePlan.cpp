/*
 * Turns a list of obstacles into a lane that can be looked up by distance along the course. The
 * constructor makes a Gate for each obstacle, sorts the gates and merges those that overlap; Lay
 * then picks one lane for each gate and writes the corner points. AcrossAt interpolates between
 * those points and ObstacleFrom searches the gates. Both rely on the ascending order set up during
 * construction and change nothing.
 */
#include "app/LanePlan.h"

#include <algorithm>
#include <cmath>

namespace ct {
namespace {

constexpr float kRoom = 0.6f;      // kept between the car and an obstacle
constexpr float kEdgeRoom = 0.4f;  // kept between the car and the road's edge
constexpr float kEase = 15.0f;     // metres to change lanes over, at most

}  // namespace

LanePlan::LanePlan(const CourseLine& line, const std::vector<Obstacle>& obstacles, CarSize car) {
    std::vector<Gate> found;
    for (const Obstacle& o : obstacles) {
        const CourseLine::Place p = line.Locate(o.at);
        // Lanes are for the car's centre, so half the car's length is added here and half its
        // width below.
        const float reach = o.radius + car.halfLength + kRoom;
        Gate g{p.along - reach, p.along + reach, {}, {p.across}, 0, o.standing};
        const float edge = g.edge = std::max(0.0f, line.NarrowestOver(g.from, g.to) / 2 - car.halfWidth - kEdgeRoom);
        const float clear = o.radius + car.halfWidth + kRoom;
        // With a road 10 wide, a car 1 to each side and an obstacle of radius 1 at 0, edge is 3.6
        // and clear is 2.6, leaving -3.6 to -2.6 and 2.6 to 3.6. With the obstacle at 2, the right
        // span would run from 4.6 to 3.6 and is dropped.
        for (Span s : {Span{-edge, p.across - clear}, Span{p.across + clear, edge}})
            if (s.lo <= s.hi) g.open.push_back(s);
        found.push_back(std::move(g));
    }
    std::sort(found.begin(), found.end(), [](const Gate& a, const Gate& b) { return a.from < b.from; });
    // Obstacles side by side make one gate: its lane has to clear them all.
    for (Gate& g : found) {
        if (!gates_.empty() && g.from <= gates_.back().to) {
            // A long gate can contain a short one: 10 to 30 followed by 12 to 15 must still end at
            // 30.
            gates_.back().to = std::max(gates_.back().to, g.to);
            gates_.back().open = Both(gates_.back().open, g.open);
            gates_.back().at.push_back(g.at.front());
            gates_.back().edge = std::min(gates_.back().edge, g.edge);
            gates_.back().standing = gates_.back().standing || g.standing;
        } else {
            gates_.push_back(std::move(g));
        }
    }
    Lay();
}

// Intersects every pair of spans, so an empty list on either side gives an empty result, which Lay
// takes to mean that no lane clears the gate. Spans that only touch leave a single lane.
std::vector<LanePlan::Span> LanePlan::Both(const std::vector<Span>& a, const std::vector<Span>& b) {
    std::vector<Span> out;
    for (Span x : a)
        for (Span y : b) {
            const Span both{std::max(x.lo, y.lo), std::min(x.hi, y.hi)};
            if (both.lo <= both.hi) out.push_back(both);
        }
    return out;
}

// The lane of `open` nearest to `to`.
float LanePlan::Nearest(const std::vector<Span>& open, float to) {
    float best = to, bestMove = INFINITY;
    for (Span s : open) {
        const float lane = Clamp(to, s.lo, s.hi);
        // On a tie the span listed first wins. From the middle, with spans ending at -2.6 and
        // starting at 2.6, that is the left one.
        if (std::abs(lane - to) < bestMove) {
            bestMove = std::abs(lane - to);
            best = lane;
        }
    }
    return best;
}

float LanePlan::FarthestEdge(const Gate& g) {
    auto room = [&](float lane) {
        float least = INFINITY;
        for (float at : g.at) least = std::min(least, std::abs(lane - at));
        return least;
    };
    // Judges each edge by the obstacle closest to it, and takes the right edge when both are
    // equal.
    return room(-g.edge) > room(g.edge) ? -g.edge : g.edge;
}

void LanePlan::Lay() {
    float lane = 0, end = -INFINITY;
    for (Gate& g : gates_) {
        // A gate ending at 100 and one starting at 140 are more than 30 apart, so the lane reaches
        // the middle at 115 and leaves it at 125. Over a shorter gap it runs straight from one
        // gate's lane to the next. The first gate passes this test because end starts at minus
        // infinity, hence the isfinite check before a point is made from it.
        if (g.from - end > 2 * kEase) {
            // Far from the last obstacle: back in the middle in between.
            if (std::isfinite(end)) points_.push_back({end + kEase, 0});
            points_.push_back({g.from - kEase, 0});
            lane = 0;
        }
        g.across = lane = g.open.empty() ? FarthestEdge(g) : Nearest(g.open, lane);
        points_.push_back({g.from, g.across});
        points_.push_back({g.to, g.across});
        end = g.to;
    }
    if (!gates_.empty()) points_.push_back({end + kEase, 0});
}

float LanePlan::AcrossAt(float along) const {
    if (points_.empty()) return 0;
    // Finds the first point strictly beyond `along`, so the one before it is at or behind the car.
    // Outside the laid points the nearest end's lane holds.
    const auto next = std::upper_bound(points_.begin(), points_.end(), along,
                                       [](float a, const Point& p) { return a < p.along; });
    if (next == points_.begin()) return points_.front().across;
    if (next == points_.end()) return points_.back().across;
    const Point& a = *(next - 1);
    const Point& b = *next;
    return Lerp(a.across, b.across, (along - a.along) / std::max(1e-6f, b.along - a.along));
}

float LanePlan::ObstacleFrom(float along) const {
    // The gates are in order and do not overlap, so the first match is the nearest one.
    for (const Gate& g : gates_)
        if (g.standing && g.to >= along) return std::max(g.from, along);
    return CourseLine::kNone;
}

}  // namespace ct
