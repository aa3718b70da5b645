#pragma once
// The road graph as the traffic drives it: each edge is two lanes, one per
// direction, in the right-hand half of the road, running between the
// junction boxes; a turn through a junction is a curve from the end of one
// lane to the start of the next. Lanes the scene closes (the ones a
// mission place, a spawn point or a pick-up stands in) are never entered,
// so nothing of the traffic ever waits or stands in a goal.
#include <array>
#include <vector>

#include "gameplay/RoadGraph.h"
#include "platform/core/Math.h"

namespace ct {

// One stretch a car drives: a lane, or a turn from one lane to the next.
// A quadratic curve (a straight lane has its control point halfway), walked
// by distance through a small table of arc lengths.
class TrafficPiece {
public:
    TrafficPiece() = default;
    TrafficPiece(Vec3 a, Vec3 control, Vec3 b);

    float length() const { return along_.back(); }
    Vec3 PointAt(float s) const;
    Vec3 TangentAt(float s) const;  // unit, horizontal
    // The distance along the piece nearest to `p`.
    float Project(Vec3 p) const;
    // How sharply the piece turns: the angle between its ends, radians.
    float bend() const { return bend_; }

private:
    static constexpr int kSamples = 8;
    float ParamAt(float s) const;
    Vec3 a_, c_, b_;
    std::array<float, kSamples + 1> along_{};
    float bend_ = 0;
};

class TrafficLanes {
public:
    struct Lane {
        int from = 0, to = 0;  // nodes
        Vec3 dir;              // unit, from towards to
        Vec3 start, end;       // where it leaves one junction box and meets the next
        bool open = true;
    };

    void Build(const RoadGraph& graph, const std::vector<RoadEdge>& closed, float laneOffset);

    int count() const { return static_cast<int>(lanes_.size()); }
    bool Has(int lane) const { return lane >= 0 && lane < count(); }
    const Lane& lane(int i) const { return lanes_[static_cast<size_t>(i)]; }
    const std::vector<int>& openLanes() const { return open_; }
    // -1 when no lane runs from `from` to `to`.
    int Find(int from, int to) const;
    // The open lanes a car at the end of `lane` may take; turning back only
    // where nothing else is open. Empty when the junction is a dead end.
    std::vector<int> Exits(int lane) const;

    TrafficPiece Straight(int lane) const;
    TrafficPiece Turn(int lane, int next) const;
    int nodeCount() const { return nodes_; }
    Vec3 node(int i) const { return nodePos_[static_cast<size_t>(i)]; }

private:
    std::vector<Lane> lanes_;
    std::vector<std::vector<int>> leaving_;  // by node
    std::vector<int> open_;
    std::vector<Vec3> nodePos_;
    int nodes_ = 0;
    float halfRoad_ = 6;
};

}  // namespace ct
