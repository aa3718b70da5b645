/*
 * Turns the road graph into one-way lanes and answers which lanes follow which, and along what
 * curve. Build makes the lanes from the edges; Straight and Turn then give pieces, curves with one
 * control point, that are measured in metres through a table of lengths filled by the constructor.
 * Lanes are named by their index, so a closed lane keeps its place and is only marked. Directions
 * and lane ends are flattened to the ground plane.
 */
#include "gameplay/traffic/TrafficLanes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace ct {

namespace {

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 RightOf(Vec3 d) { return {d.z, 0, -d.x}; }
// Zero for parallel directions and negative when b turns right of a: from +z to +x it is -1.
float Cross2(Vec3 a, Vec3 b) { return a.x * b.z - a.z * b.x; }

Vec3 Bezier(Vec3 a, Vec3 c, Vec3 b, float t) {
    const float u = 1 - t;
    return a * (u * u) + c * (2 * u * t) + b * (t * t);
}

}  // namespace

// along_ holds the summed chord lengths up to each sample, so its last entry serves as the length
// of the piece.
TrafficPiece::TrafficPiece(Vec3 a, Vec3 control, Vec3 b) : a_(a), c_(control), b_(b) {
    along_[0] = 0;
    Vec3 prev = a;
    for (int i = 1; i <= kSamples; ++i) {
        const Vec3 p = Bezier(a, control, b, static_cast<float>(i) / kSamples);
        along_[static_cast<size_t>(i)] = along_[static_cast<size_t>(i - 1)] + (p - prev).Length();
        prev = p;
    }
    const Vec3 d0 = Flat(control - a).Normalized(), d1 = Flat(b - control).Normalized();
    // Rounding can push the dot product just past 1, where acos gives NaN; hence the clamp.
    bend_ = std::acos(Clamp(Dot(d0, d1), -1, 1));
}

// Turns metres into the curve parameter, by finding the table interval that holds s and
// interpolating inside it. Equal steps of the parameter are not equal distances on a bend.
float TrafficPiece::ParamAt(float s) const {
    s = Clamp(s, 0, length());
    for (int i = 1; i <= kSamples; ++i) {
        const float hi = along_[static_cast<size_t>(i)];
        if (s <= hi || i == kSamples) {
            const float lo = along_[static_cast<size_t>(i - 1)];
            const float f = hi > lo ? (s - lo) / (hi - lo) : 0;
            return (static_cast<float>(i - 1) + Clamp01(f)) / kSamples;
        }
    }
    return 1;
}

Vec3 TrafficPiece::PointAt(float s) const {
    // Past the ends the piece carries on straight, so a look ahead never stalls.
    if (s > length()) return b_ + TangentAt(length()) * (s - length());
    // s is negative here, so this steps back from the start.
    if (s < 0) return a_ + TangentAt(0) * s;
    return Bezier(a_, c_, b_, ParamAt(s));
}

Vec3 TrafficPiece::TangentAt(float s) const {
    const float t = ParamAt(s);
    const Vec3 d = Flat((c_ - a_) * (2 * (1 - t)) + (b_ - c_) * (2 * t));
    const float len = d.Length();
    // With the control point on an end the derivative vanishes there, so the direction from start
    // to end stands in.
    return len > 1e-5f ? d / len : Flat(b_ - a_).Normalized();
}

// The distance along the piece nearest to p, heights ignored. It stays within 0 and the length,
// even for a point beyond the ends.
float TrafficPiece::Project(Vec3 p) const {
    // Nearest of the samples, then the nearest point of the chords either side.
    p = Flat(p);
    float best = 0, bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < kSamples; ++i) {
        const float s0 = along_[static_cast<size_t>(i)], s1 = along_[static_cast<size_t>(i + 1)];
        const Vec3 q0 = Flat(PointAt(s0)), q1 = Flat(PointAt(s1));
        const Vec3 d = q1 - q0;
        const float len2 = std::max(1e-6f, Dot(d, d));
        const float f = Clamp01(Dot(p - q0, d) / len2);
        const float dist = (q0 + d * f - p).SqrLength();
        if (dist < bestD) {
            bestD = dist;
            best = s0 + (s1 - s0) * f;
        }
    }
    return best;
}

void TrafficLanes::Build(const RoadGraph& graph, const std::vector<RoadEdge>& closed, float laneOffset) {
    lanes_.clear();
    open_.clear();
    nodes_ = static_cast<int>(graph.Nodes.size());
    nodePos_.assign(graph.Nodes.begin(), graph.Nodes.end());
    leaving_.assign(static_cast<size_t>(nodes_), {});
    halfRoad_ = graph.RoadWidth * 0.5f;
    for (const RoadEdge& e : graph.Edges) {
        if (!graph.HasNode(e.from) || !graph.HasNode(e.to)) continue;
        // Each edge gives two lanes, one each way. Both are shifted to the right of their own
        // direction, so a positive offset puts them on opposite sides of the road.
        for (auto [from, to] : {std::pair{e.from, e.to}, std::pair{e.to, e.from}}) {
            Lane l;
            l.from = from;
            l.to = to;
            const Vec3 a = Flat(graph.Nodes[static_cast<size_t>(from)]);
            const Vec3 b = Flat(graph.Nodes[static_cast<size_t>(to)]);
            l.dir = (b - a).Normalized();
            const Vec3 side = RightOf(l.dir) * laneOffset;
            // Lanes stop half a road width short of the nodes, leaving the junction to the turns:
            // nodes 100 m apart with a 10 m road give a lane of 90 m.
            l.start = a + l.dir * halfRoad_ + side;
            l.end = b - l.dir * halfRoad_ + side;
            // A drive-in shorter than the junction boxes at its ends has no room for a lane.
            if ((l.end - l.start).Length() < 1 || Dot(l.end - l.start, l.dir) <= 0) continue;
            // Taken before the push, size() is the index the new lane will get.
            leaving_[static_cast<size_t>(from)].push_back(static_cast<int>(lanes_.size()));
            lanes_.push_back(l);
        }
    }
    for (const RoadEdge& c : closed) {
        // Closes one direction only; the lane back needs its own entry.
        const int i = Find(c.from, c.to);
        if (i < 0) {
            Log::Warning("traffic: no lane " + std::to_string(c.from) + "-" + std::to_string(c.to) + " to close");
            continue;
        }
        lanes_[static_cast<size_t>(i)].open = false;
    }
    for (int i = 0; i < count(); ++i)
        if (lanes_[static_cast<size_t>(i)].open) open_.push_back(i);
}

// Finds closed lanes too; -1 when there is none.
int TrafficLanes::Find(int from, int to) const {
    if (from < 0 || from >= nodes_) return -1;
    for (int i : leaving_[static_cast<size_t>(from)])
        if (lanes_[static_cast<size_t>(i)].to == to) return i;
    return -1;
}

std::vector<int> TrafficLanes::Exits(int lane) const {
    std::vector<int> out;
    if (!Has(lane)) return out;
    const Lane& in = lanes_[static_cast<size_t>(lane)];
    int back = -1;
    for (int i : leaving_[static_cast<size_t>(in.to)]) {
        const Lane& l = lanes_[static_cast<size_t>(i)];
        if (!l.open) continue;
        // Turning back is offered only if no other open lane leaves the junction, so the list is
        // empty only when that is closed or absent as well.
        if (l.to == in.from) back = i;
        else out.push_back(i);
    }
    if (out.empty() && back >= 0) out.push_back(back);
    return out;
}

TrafficPiece TrafficLanes::Straight(int lane) const {
    const Lane& l = lanes_[static_cast<size_t>(lane)];
    // With the control point halfway the curve is a straight line, evenly spaced in its parameter.
    return {l.start, (l.start + l.end) * 0.5f, l.end};
}

// Neither index is checked: both must name existing lanes.
TrafficPiece TrafficLanes::Turn(int lane, int next) const {
    const Lane& in = lanes_[static_cast<size_t>(lane)];
    const Lane& out = lanes_[static_cast<size_t>(next)];
    const float cross = Cross2(in.dir, out.dir);
    Vec3 control;
    // Nearly parallel lines meet very far away or not at all, and dividing by so small a cross
    // product would throw the control point off.
    if (std::fabs(cross) < 0.1f) {
        // Straight on: halfway; turning back: a loop out into the junction.
        control = Dot(in.dir, out.dir) > 0 ? (in.end + out.start) * 0.5f
                                           : (in.end + out.start) * 0.5f + in.dir * halfRoad_;
    } else {
        // Where the two lanes' lines meet.
        const Vec3 d = out.start - in.end;
        // Solves for the distance along the incoming line at which it hits the outgoing one.
        // Coming in along +z to (0, 0) and leaving along +x from (5, 5), t is -5 / -1 = 5 and the
        // control point (0, 5), the corner.
        const float t = Cross2(d, out.dir) / cross;
        control = in.end + in.dir * t;
    }
    return {in.end, control, out.start};
}

}  // namespace ct
