/*
 * Turns a goal in the city into a line of points with speed limits, and then into steering and
 * pedal values for each tick. Planning finds where the car and the goal touch the road graph,
 * searches a route between the two, lays a right-hand lane line along it and stores that line with
 * its arc lengths. Driving projects the car onto the stored line, steers for a point a little
 * ahead and picks a speed from the limits still to come. Plan must succeed before Drive does more
 * than hold the car still, and the progress Drive records is what FreeAhead and remaining measure
 * from.
 */
#include "app/RouteDriver.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <queue>

#include "gameplay/RoadGraph.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Names.h"

namespace ct {

namespace {

constexpr float kCornerSpeed = 5.0f;    // m/s through a right-angle turn
constexpr float kApproachSpeed = 3.5f;  // m/s off the road, lining up
constexpr float kParkingSpeed = 2.2f;   // m/s into the bay, onto the barrier
constexpr float kPassSpeed = 9.0f;      // m/s through a checkpoint at the end of a leg
constexpr float kCityLimit = 25.0f;     // m/s, 90 km/h
constexpr float kBraking = 3.5f;        // m/s^2 the driver plans to brake with
// Added to the length of a leg, so a straighter route wins if it is less than 12 m longer than one
// with an extra turn.
constexpr float kTurnPenalty = 12.0f;   // metres a turn costs in the route search
constexpr float kBarrierReach = 3.2f;   // past a parking goal's centre: its barrier
constexpr float kSightHeight = 0.7f;
constexpr float kBayTurn = 7.0f;   // radius of the turn into a bay
constexpr float kBayRunIn = 7.5f;  // straight run before a bay's centre

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 Dir(Vec3 from, Vec3 to) { return Flat(to - from).Normalized(); }
// With y up, facing +z gives +x as the right-hand side. Lane offsets, steering signs and obstacle
// widths all rely on this convention.
Vec3 RightOf(Vec3 d) { return {d.z, 0, -d.x}; }
float FlatDistance(Vec3 a, Vec3 b) { return Flat(b - a).Length(); }
Vec3 NodeAt(const RoadGraph& g, int i) { return Flat(g.Nodes[i]); }
float HalfRoad(const RoadGraph& g) { return g.RoadWidth * 0.5f; }

// Signed angle from heading `f` to direction `d`, radians, right positive.
float SignedAngle(Vec3 f, Vec3 d) { return std::atan2(Dot(d, RightOf(f)), Dot(d, f)); }

// Climbs from the hit object through its parents, so a collider on a child of the goal counts as
// the goal.
bool IsPartOf(const GameObject* hit, const GameObject* object) {
    for (const GameObject* o = hit; o; o = o->parent())
        if (o == object) return true;
    return false;
}

// Whether a car could drive straight from `from` to `to` without meeting
// anything solid but the goal itself (or another car).
bool ClearSight(Vec3 from, Vec3 to, const GameObject* goal) {
    const Vec3 a = Flat(from) + Vec3{0, kSightHeight, 0};
    const Vec3 b = Flat(to) + Vec3{0, kSightHeight, 0};
    const float length = (b - a).Length();
    // Also keeps the division by `length` below away from zero.
    if (length < 0.5f) return true;
    RaycastHit hit;
    if (!Physics::Raycast(a, (b - a) / length, hit, length, QueryTriggers::Ignore)) return true;
    GameObject* go = hit.gameObject();
    if (goal && IsPartOf(go, goal)) return true;
    if (hit.rigidbody && hit.rigidbody->gameObject().CompareTag(tags::Player)) return true;
    // A hit in the last 0.8 m still counts as clear, which lets a goal stand close against
    // something solid.
    return hit.distance >= length - 0.8f;
}

}  // namespace

// Also lifts the traffic cap and side offset, so SetTraffic has to be called again after a new
// plan. endSpeed_ and reverseSteer_ can stay, because they are set again before they are next
// used.
void RouteDriver::Clear() {
    path_.clear();
    along_.clear();
    limit_.clear();
    segment_ = 0;
    progress_ = 0;
    stuck_ = 0;
    reversing_ = 0;
    trafficCap_ = 1e9f;
    side_ = 0;
}

// Projects `p` onto each candidate edge and keeps the closest. An empty `only` means every edge,
// and the first of two equally near edges wins.
RouteDriver::Hit RouteDriver::Nearest(const RoadGraph& g, Vec3 p, const std::vector<int>& only) const {
    Hit best;
    best.distance = std::numeric_limits<float>::max();
    auto consider = [&](int i) {
        const Vec3 a = g.Nodes[edges_[i].a], b = g.Nodes[edges_[i].b];
        const Vec3 ab = Flat(b - a);
        // The floor stops a division by zero on an edge whose ends coincide; t is then 0.
        const float len2 = std::max(1e-6f, ab.SqrLength());
        const float t = Clamp01(Dot(Flat(p - a), ab) / len2);
        const float d = FlatDistance(p, a + ab * t);
        if (d < best.distance) best = {i, t, d};
    };
    if (only.empty())
        for (int i = 0; i < static_cast<int>(edges_.size()); ++i) consider(i);
    else
        for (int i : only) consider(i);
    return best;
}

// The old line is dropped first and path_ is filled by Keep at the very end, so a failed plan
// leaves no line and Drive holds the car.
bool RouteDriver::Plan(const RoadGraph& g, const Car& car, const Goal& goal, std::string& why) {
    Clear();
    if (!ReadRoads(g)) {
        why = "the road graph has no roads";
        return false;
    }
    const Start start = Locate(g, car);
    Join join;
    if (!JoinGoal(g, goal, join)) {
        why = "no road in sight of " + goal.name;
        return false;
    }
    const bool ahead = AheadOnRoad(g, goal, start, join);
    std::vector<int> route;
    // When the goal is straight ahead, `route` stays empty and FollowRoute lays no corner points.
    if (!ahead && !SearchRoute(g, car, start, join, route)) {
        why = "no way along the roads to " + goal.name;
        return false;
    }
    Line line;
    const Vec3 heading = FollowRoute(g, car, start, join, route, ahead, line);
    FinishAtGoal(goal, join, heading, line);
    Keep(std::move(line));
    return true;
}

bool RouteDriver::ReadRoads(const RoadGraph& g) {
    edges_.clear();
    // Edges naming a node the graph lacks are dropped here, which is why the later phases index
    // Nodes without checking.
    for (const RoadEdge& e : g.Edges)
        if (g.HasNode(e.from) && g.HasNode(e.to)) edges_.push_back({e.from, e.to});
    return !edges_.empty();
}

Vec3 RouteDriver::PointOn(const RoadGraph& g, const Hit& h) const {
    const Vec3 a = NodeAt(g, edges_[h.edge].a), b = NodeAt(g, edges_[h.edge].b);
    return a + (b - a) * h.t;
}

Vec3 RouteDriver::EdgeDir(const RoadGraph& g, int edge) const {
    return Dir(NodeAt(g, edges_[edge].a), NodeAt(g, edges_[edge].b));
}

// Where the car is and which way along its road it faces.
RouteDriver::Start RouteDriver::Locate(const RoadGraph& g, const Car& car) const {
    Start s;
    s.hit = Nearest(g, car.position);
    const Edge e = edges_[s.hit.edge];
    // A car standing exactly across the road counts as facing b. The node behind it becomes the
    // "came from" of the first search state, which keeps the route from starting with a turn on
    // the spot.
    s.towardsB = Dot(car.forward, EdgeDir(g, s.hit.edge)) >= 0;
    s.firstNode = s.towardsB ? e.b : e.a;
    s.behindNode = s.towardsB ? e.a : e.b;
    s.point = PointOn(g, s.hit);
    s.heading = s.towardsB ? EdgeDir(g, s.hit.edge) : Dir(NodeAt(g, e.b), NodeAt(g, e.a));
    return s;
}

// Where the goal joins the roads: on a road (a parking goal only from the
// side it faces), or beside the nearest road it can be seen from.
bool RouteDriver::JoinGoal(const RoadGraph& g, const Goal& goal, Join& join) const {
    const float halfRoad = HalfRoad(g);
    if (goal.heading) {
        std::vector<int> along;
        // Keeps roads within about 26 degrees of the bay's axis, in either direction.
        for (int i = 0; i < static_cast<int>(edges_.size()); ++i)
            if (std::fabs(Dot(*goal.heading, EdgeDir(g, i))) > 0.9f) along.push_back(i);
        Hit h = Nearest(g, goal.point, along);
        if (h.edge >= 0 && h.distance <= halfRoad) {
            join.hit = h;
            join.onRoad = true;
            const Edge e = edges_[h.edge];
            // A single entry: the end from which driving along this edge agrees with the bay's
            // heading. From the other end the car would meet the bay from behind.
            join.entries.push_back(Dot(*goal.heading, EdgeDir(g, h.edge)) > 0 ? e.a : e.b);
        }
    }
    if (!join.onRoad) {
        Hit h = Nearest(g, goal.point);
        if (!goal.heading && h.distance <= halfRoad) {
            join.hit = h;
            join.onRoad = true;
        } else {
            // One candidate spot per edge, nearest first, and sight rays for at most 16 of them. A
            // parking goal that did not join a road above comes here even if a road is close.
            std::vector<Hit> all;
            for (int i = 0; i < static_cast<int>(edges_.size()); ++i) all.push_back(Nearest(g, goal.point, {i}));
            std::sort(all.begin(), all.end(), [](const Hit& x, const Hit& y) { return x.distance < y.distance; });
            join.hit.edge = -1;
            for (size_t k = 0; k < all.size() && k < 16; ++k)
                if (ClearSight(PointOn(g, all[k]), goal.point, goal.object)) {
                    join.hit = all[k];
                    break;
                }
            if (join.hit.edge < 0) return false;
        }
        // Without a required direction on the road, the last leg may start from either end.
        join.entries = {edges_[join.hit.edge].a, edges_[join.hit.edge].b};
    }
    join.point = PointOn(g, join.hit);
    return true;
}

// The goal straight ahead on the car's own road needs no search.
bool RouteDriver::AheadOnRoad(const RoadGraph& g, const Goal& goal, const Start& start, const Join& join) const {
    const bool sameRoad = join.hit.edge == start.hit.edge;
    // For a car facing a, t falls as it drives: from 0.6, a goal at 0.4 is ahead and one at 0.8 is
    // behind.
    return sameRoad && (start.towardsB ? join.hit.t >= start.hit.t : join.hit.t <= start.hit.t) &&
           (!goal.heading || join.onRoad == false ||
            Dot(*goal.heading, EdgeDir(g, start.hit.edge)) * (start.towardsB ? 1 : -1) > 0);
}

// Route search over (node, came from), so the car never turns round.
bool RouteDriver::SearchRoute(const RoadGraph& g, const Car& car, const Start& start, const Join& join,
                              std::vector<int>& route) const {
    auto node = [&](int i) { return NodeAt(g, i); };
    const Edge je = edges_[join.hit.edge];
    std::vector<std::vector<int>> next(g.Nodes.size());
    for (const Edge& e : edges_) {
        // Both directions are entered, so every road can be driven either way.
        next[e.a].push_back(e.b);
        next[e.b].push_back(e.a);
    }
    using State = std::pair<int, int>;
    std::map<State, float> cost;
    std::map<State, State> cameFrom;
    using Item = std::pair<float, State>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const State first{start.firstNode, start.behindNode};
    cost[first] = FlatDistance(car.position, node(start.firstNode));
    open.push({cost[first], first});
    float best = std::numeric_limits<float>::max();
    State bestState{-1, -1};
    while (!open.empty()) {
        auto [c, s] = open.top();
        open.pop();
        // An improved state is pushed again instead of updated in the queue, so older, dearer
        // entries are skipped here.
        if (c > cost[s] + 1e-4f) continue;
        // Steps never have negative cost, so nothing left in the queue can beat the best total.
        if (c >= best) break;
        auto [n, from] = s;
        const bool entry = std::find(join.entries.begin(), join.entries.end(), n) != join.entries.end();
        const int other = n == je.a ? je.b : je.a;
        // Coming to this entry from the goal edge's other end means the car has just driven past
        // the goal and would have to turn round.
        if (entry && from != other) {
            const float total = c + FlatDistance(node(n), join.point);
            if (total < best) {
                best = total;
                bestState = s;
            }
        }
        // At a node with a single neighbour, going back is the one way out, so it is allowed
        // there.
        const bool deadEnd = next[n].size() == 1;
        for (int m : next[n]) {
            if (m == from && !deadEnd) continue;
            float step = FlatDistance(node(n), node(m));
            // Charges bends sharper than about 45 degrees: a 30 degree bend has a dot of 0.87 and
            // is free, a right angle has 0 and costs the extra 12 m.
            if (from >= 0 && std::fabs(Dot(Dir(node(from), node(n)), Dir(node(n), node(m)))) < 0.7f)
                step += kTurnPenalty;
            const State t{m, n};
            auto it = cost.find(t);
            if (it == cost.end() || c + step < it->second) {
                cost[t] = c + step;
                cameFrom[t] = s;
                open.push({c + step, t});
            }
        }
    }
    if (bestState.first < 0) return false;
    // Walks back from the goal to the first state, which has no predecessor, and then reverses the
    // list into driving order.
    for (State s = bestState;; s = cameFrom[s]) {
        route.push_back(s.first);
        if (s == first) break;
    }
    std::reverse(route.begin(), route.end());
    return true;
}

void RouteDriver::Line::Add(Vec3 p, float limit) {
    // Keeps neighbouring points at least 0.3 m apart, so each segment has a usable direction.
    if (!points.empty() && FlatDistance(points.back(), p) < 0.3f) {
        limits.back() = std::min(limits.back(), limit);
        return;
    }
    points.push_back(Flat(p));
    limits.push_back(limit);
}

// The line to follow: right-hand lane, corners cut the way a driver does.
// Gives the heading the line arrives at the goal's road with.
Vec3 RouteDriver::FollowRoute(const RoadGraph& g, const Car& car, const Start& start, const Join& join,
                              const std::vector<int>& route, bool ahead, Line& line) const {
    const float halfRoad = HalfRoad(g);
    const float vmax = CruiseSpeed(car);
    line.Add(car.position, vmax);
    Vec3 heading = start.heading;
    // Eases the car into its lane 3 m on. With the next node within 8 m this point is left out, as
    // it would crowd the corner's own points.
    if (ahead || FlatDistance(start.point, NodeAt(g, start.firstNode)) > 8)
        line.Add(start.point + heading * 3 + RightOf(heading) * kLane, vmax);
    for (size_t i = 0; i < route.size(); ++i) {
        const Vec3 n = NodeAt(g, route[i]);
        const Vec3 out = i + 1 < route.size() ? Dir(n, NodeAt(g, route[i + 1])) : Dir(n, join.point);
        // The goal's joining point is this last node, so `out` has no meaningful direction; the
        // line ends in the lane and the incoming heading is kept.
        if (FlatDistance(n, join.point) < 0.5f && i + 1 == route.size()) {
            line.Add(n + RightOf(heading) * kLane, vmax);
            break;
        }
        const float turn = Dot(heading, out);
        if (turn > 0.95f) {
            line.Add(n + RightOf(heading) * kLane, vmax);
        } else {
            const Vec3 r1 = RightOf(heading), r2 = RightOf(out);
            // Slows by sharpness. With vmax 17 a right angle (turn 0) gives 5 + 12 * 0.174, about
            // 7.1 m/s; kCornerSpeed itself applies from turn -0.2 down.
            const float corner = Lerp(kCornerSpeed, vmax, Clamp01((turn + 0.2f) / 1.15f));
            line.Add(n - heading * halfRoad + r1 * kLane, corner);
            // The point where the incoming and outgoing lane lines cross. At a right angle the
            // factor is 3 / 1, so it lies 3 m to the right of both roads; the floor of 0.2 keeps
            // it from running far off when the road nearly doubles back.
            line.Add(n + (r1 + r2) * (kLane / std::max(0.2f, 1 + Dot(r1, r2))), corner);
            line.Add(n + out * halfRoad + r2 * kLane, corner);
        }
        heading = out;
    }
    return heading;
}

// The last stretch, by what the goal is: a bay on the road or beside it, a
// checkpoint on the road, or a spot beside it.
void RouteDriver::FinishAtGoal(const Goal& goal, const Join& join, Vec3 heading, Line& line) {
    const Vec3 laneJoin = join.point + RightOf(heading) * kLane;
    if (join.onRoad && goal.heading) {
        line.Add(Flat(goal.point) - *goal.heading * 7, kParkingSpeed * 2);
        // The line ends past the bay's centre so that the car keeps rolling until its front
        // reaches the barrier.
        line.Add(Flat(goal.point) + *goal.heading * kBarrierReach, kParkingSpeed);
        endSpeed_ = kParkingSpeed;
    } else if (join.onRoad) {
        line.Add(laneJoin, kPassSpeed);
        line.Add(laneJoin + heading * 6, kPassSpeed);
        endSpeed_ = kPassSpeed;
    } else if (goal.heading) {
        // Swing wide across the aisle, turn in on a quarter circle and
        // finish straight, so the car is lined up before the bay's mouth.
        const Vec3 f = *goal.heading, u = heading;
        // F is where the straight run begins, S where the arc starts and C its centre. With the
        // bay at the origin facing +z and the car heading +x, F is (0, -7.5), S is (-7, -14.5) and
        // C is (-7, -7.5), as (x, z).
        const Vec3 F = Flat(goal.point) - f * kBayRunIn;
        const Vec3 S = F - f * kBayTurn - u * kBayTurn;
        const Vec3 C = S + f * kBayTurn;
        line.Add(S - u * 10, kApproachSpeed);
        for (int k = 0; k <= 6; ++k) {
            const float th = kPi * 0.5f * k / 6;
            // Sweeps from S at k = 0 to F at k = 6, turning the direction of travel from `u` to
            // `f`.
            line.Add(C - f * (kBayTurn * std::cos(th)) + u * (kBayTurn * std::sin(th)), kApproachSpeed);
        }
        line.Add(Flat(goal.point) + f * kBarrierReach, kParkingSpeed);
        endSpeed_ = kParkingSpeed;
    } else {
        line.Add(laneJoin, kApproachSpeed * 2);
        line.Add(Flat(goal.point), kApproachSpeed * 2);
        line.Add(Flat(goal.point) + Dir(laneJoin, goal.point) * 4, kApproachSpeed * 2);
        endSpeed_ = kApproachSpeed * 2;
    }
}

void RouteDriver::Keep(Line&& line) {
    path_ = std::move(line.points);
    limit_ = std::move(line.limits);
    // Running distance from the start: points 10 m and then 15 m apart give 0, 10, 25. Progress,
    // look-ahead and braking distances are all measured on this scale.
    along_.assign(path_.size(), 0);
    for (size_t i = 1; i < path_.size(); ++i) along_[i] = along_[i - 1] + FlatDistance(path_[i - 1], path_[i]);
}

void RouteDriver::BackOff(float steer) {
    // A manoeuvre already running is left alone, so repeated calls neither extend it nor flip its
    // steering.
    if (reversing_ > 0) return;
    reversing_ = 1.8f;
    reverseSteer_ = steer;
}

float RouteDriver::FreeAhead(const std::vector<Obstacle>& cars, float halfWidth, float side, float reach,
                             int* which) const {
    float free = reach;
    if (which) *which = -1;
    if (path_.size() < 2) return free;
    for (size_t k = 0; k < cars.size(); ++k) {
        const Obstacle& o = cars[k];
        const Vec3 p = Flat(o.position);
        // Along the line from the car's spot, segment by segment, as far as `reach`.
        for (size_t s = segment_; s + 1 < path_.size() && along_[s] < progress_ + reach; ++s) {
            const Vec3 d = Dir(path_[s], path_[s + 1]);
            const Vec3 a = path_[s] + RightOf(d) * side;
            const float len = along_[s + 1] - along_[s];
            const float t = Dot(p - a, d);
            // The obstacle's centre may lie up to its half length before or after the segment and
            // still overlap it.
            if (t < -o.halfLength || t > len + o.halfLength) continue;
            // Both half widths plus 0.3 m of air: with 1 m each, a car more than 2.3 m to the side
            // is not in the way.
            if (std::fabs(Dot(p - a, RightOf(d))) > halfWidth + o.halfWidth + 0.3f) continue;
            // One alongside or behind (its middle not ahead of the car's) is no car in front.
            const float middle = along_[s] + Clamp(t, 0, len) - progress_;
            if (middle > 0 && std::max(0.0f, middle - o.halfLength) < free) {
                // Distance to the obstacle's near end, taken from the driver's own spot on the
                // line: a centre 20 m ahead with half length 2.3 leaves 17.7 m. The driver's own
                // length is not subtracted.
                free = std::max(0.0f, middle - o.halfLength);
                if (which) *which = static_cast<int>(k);
            }
            // The first segment an obstacle overlaps settles it; the search moves on to the next
            // obstacle.
            break;
        }
    }
    return free;
}

float RouteDriver::remaining() const { return along_.empty() ? 0 : std::max(0.0f, along_.back() - progress_); }

void RouteDriver::Advance(Vec3 position) {
    const Vec3 p = Flat(position);
    // Look a few segments ahead for the nearest spot; never go back.
    float bestD = std::numeric_limits<float>::max();
    size_t bestSeg = segment_;
    float bestAlong = progress_;
    // Looking at six segments at most keeps the car from jumping to a later stretch where the line
    // passes near itself.
    for (size_t s = segment_; s + 1 < path_.size() && s < segment_ + 6; ++s) {
        const Vec3 a = path_[s], b = path_[s + 1];
        const Vec3 ab = b - a;
        const float len = std::max(1e-4f, ab.Length());
        const float t = Clamp01(Dot(p - a, ab) / (len * len));
        const float d = FlatDistance(p, a + ab * t);
        // A later segment must be 5 cm nearer to win, so at a shared corner point the earlier one
        // is kept.
        if (d < bestD - 0.05f) {
            bestD = d;
            bestSeg = s;
            bestAlong = along_[s] + t * len;
        }
    }
    segment_ = bestSeg;
    progress_ = std::max(progress_, bestAlong);
}

// A top speed of 20 gives 17 m/s; from about 29.4 upwards the city limit decides.
float RouteDriver::CruiseSpeed(const Car& car) { return std::min(kCityLimit, car.topSpeed * 0.85f); }

float RouteDriver::TargetSpeed(const Car& car) const {
    float v = CruiseSpeed(car);
    for (size_t i = segment_ + 1; i < path_.size(); ++i) {
        const float d = along_[i] - progress_;
        // Braking from 25 m/s to a stop at 3.5 m/s^2 takes about 89 m, so points further off
        // cannot lower the speed yet.
        if (d > 90) break;
        // The highest speed from which planned braking still meets that point's limit: a 5 m/s
        // corner 10 m ahead allows sqrt(25 + 70), about 9.7 m/s.
        v = std::min(v, std::sqrt(limit_[i] * limit_[i] + 2 * kBraking * std::max(0.0f, d)));
    }
    if (remaining() < 1) v = std::min(v, endSpeed_);
    return v;
}

RouteDriver::Controls RouteDriver::Hold(const Car& car) {
    Controls c;
    // Kills motion in either direction first, using the throttle against backward rolling, and
    // sets the handbrake once within 0.8 m/s of standing.
    if (car.speed > 0.8f) c.brake = 1;
    else if (car.speed < -0.8f) c.throttle = 0.6f;
    else c.handbrake = true;
    return c;
}

RouteDriver::Controls RouteDriver::Drive(const Car& car, float dt) {
    if (path_.size() < 2) return Hold(car);
    Controls c;
    // The line is not followed while backing away, so progress stays put. Clearing stuck_ at the
    // end gives the next attempt its full time before the car counts as wedged again.
    if (reversing_ > 0) {
        reversing_ -= dt;
        c.brake = 1;
        c.reverse = true;
        c.steer = reverseSteer_;
        if (reversing_ <= 0) stuck_ = 0;
        return c;
    }
    Advance(car.position);

    // Pure pursuit: steer for a point on the line a little ahead.
    const float look = Clamp(2.5f + 0.45f * std::fabs(car.speed), 3.0f, 15.0f);
    // The aim point moves out with speed: 7 m ahead at 10 m/s, with 3 m and 15 m as the bounds.
    const float at = progress_ + look;
    Vec3 target;
    // Past the end the last segment is extended, so the aim point stays ahead of the car and it
    // finishes straight.
    if (at >= along_.back()) {
        const Vec3 d = Dir(path_[path_.size() - 2], path_.back());
        target = path_.back() + d * (at - along_.back());
    } else {
        size_t i = segment_;
        while (i + 1 < along_.size() && along_[i + 1] < at) ++i;
        const float span = std::max(1e-4f, along_[i + 1] - along_[i]);
        target = Lerp(path_[i], path_[i + 1], (at - along_[i]) / span);
    }
    if (side_ != 0) target = target + RightOf(Dir(car.position, target)) * side_;
    const float alpha = SignedAngle(car.forward, Dir(car.position, target));
    // Full lock from 0.5 rad, about 29 degrees; an error of 0.25 rad gives half lock.
    c.steer = Clamp(alpha / 0.5f, -1, 1);

    float v = std::min(TargetSpeed(car), trafficCap_);
    // With the aim point more than about 57 degrees off the nose, the car slows so it can turn
    // tightly back to the line.
    if (std::fabs(alpha) > 1.0f) v = std::min(v, kApproachSpeed);
    // Between 0.3 below and 0.8 above the target neither pedal is pressed, which stops them from
    // alternating. At a target of 10, a speed of 9 gives throttle 0.6 and 12 gives brake 0.6.
    if (car.speed < v - 0.3f) {
        c.throttle = Clamp((v - car.speed) * 0.45f + 0.15f, 0, 1);
    } else if (car.speed > v + 0.8f) {
        c.brake = Clamp((car.speed - v) * 0.3f, 0.15f, 1);
    }

    // Standing behind a car: the brakes hold it, so it creeps into nothing.
    if (trafficCap_ < 0.3f && car.speed < 1.0f) c = Hold(car);
    // Pressed against something and going nowhere: back off and try again.
    if (c.throttle > 0.2f && std::fabs(car.speed) < 0.4f) stuck_ += dt;
    else stuck_ = std::max(0.0f, stuck_ - 2 * dt);
    // stuck_ drains twice as fast as it fills, so brief stalls fade. Reversing begins on the next
    // call, with opposite lock, which swings the nose towards the side the car wanted to turn to.
    if (stuck_ > 2.5f) {
        reversing_ = 1.8f;
        reverseSteer_ = c.steer > 0 ? -1.0f : 1.0f;
    }
    return c;
}

}  // namespace ct
