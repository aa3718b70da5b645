// The lanes the traffic drives, on a small grid built in code: which way
// they run, where a car may turn, and the shape of a turn.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/traffic/TrafficLanes.h"

namespace ct {
namespace {

// 3 x 2 nodes, 40 m apart, roads 12 m wide:
//   3 - 4 - 5
//   |   |   |
//   0 - 1 - 2
void Grid(RoadGraph& g) {
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 3; ++i) g.Nodes.push_back({40.0f * i, 0, 40.0f * j});
    g.Edges = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {0, 3}, {1, 4}, {2, 5}};
    g.RoadWidth = 12;
}

TEST(TrafficLanes, EachRoadIsTwoLanesOnTheRightBetweenTheJunctions) {
    RoadGraph g;
    Grid(g);
    TrafficLanes lanes;
    lanes.Build(g, {}, 3);
    ASSERT_EQ(lanes.count(), 14);
    const int east = lanes.Find(0, 1), west = lanes.Find(1, 0);
    ASSERT_GE(east, 0);
    ASSERT_GE(west, 0);
    // Heading +x the right-hand side is -z; each lane stops at the junction boxes.
    EXPECT_NEAR(lanes.lane(east).start.x, 6, 1e-4);
    EXPECT_NEAR(lanes.lane(east).start.z, -3, 1e-4);
    EXPECT_NEAR(lanes.lane(east).end.x, 34, 1e-4);
    EXPECT_NEAR(lanes.lane(west).start.z, 3, 1e-4);
    EXPECT_NEAR(lanes.Straight(east).length(), 28, 1e-3);
    EXPECT_EQ(lanes.Find(0, 5), -1);
}

TEST(TrafficLanes, ExitsLeaveOutTheWayBackAndClosedLanes) {
    RoadGraph g;
    Grid(g);
    TrafficLanes lanes;
    lanes.Build(g, {{1, 2}}, 3);
    const int east = lanes.Find(0, 1);
    // At node 1: on to 2 is closed, back to 0 is the way back; up to 4 is left.
    const std::vector<int> exits = lanes.Exits(east);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(lanes.lane(exits[0]).to, 4);
    EXPECT_EQ(lanes.openLanes().size(), 13u);
    // A corner with every way on closed but the way back turns the car round.
    TrafficLanes corner;
    corner.Build(g, {{2, 5}}, 3);
    const std::vector<int> back = corner.Exits(corner.Find(1, 2));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(corner.lane(back[0]).to, 1);
}

TEST(TrafficLanes, TurnsJoinTheLanesAndARightTurnIsTighterThanALeft) {
    RoadGraph g;
    Grid(g);
    TrafficLanes lanes;
    lanes.Build(g, {}, 3);
    const int in = lanes.Find(0, 1);
    const TrafficPiece left = lanes.Turn(in, lanes.Find(1, 4));
    const TrafficPiece straight = lanes.Turn(in, lanes.Find(1, 2));
    const TrafficPiece right = lanes.Turn(lanes.Find(4, 1), lanes.Find(1, 0));
    for (const TrafficPiece* p : {&left, &straight}) {
        EXPECT_NEAR(Distance(p->PointAt(0), lanes.lane(in).end), 0, 1e-3);
    }
    EXPECT_NEAR(Distance(left.PointAt(left.length()), lanes.lane(lanes.Find(1, 4)).start), 0, 1e-3);
    EXPECT_NEAR(straight.length(), 12, 1e-3);
    EXPECT_NEAR(straight.bend(), 0, 1e-3);
    EXPECT_NEAR(left.bend(), kPi / 2, 1e-3);
    EXPECT_LT(right.length(), left.length());
    // Along a turn the way runs from the lane's heading to the next one's.
    EXPECT_NEAR(Dot(left.TangentAt(0), lanes.lane(in).dir), 1, 1e-3);
    EXPECT_NEAR(Dot(left.TangentAt(left.length()), lanes.lane(lanes.Find(1, 4)).dir), 1, 1e-3);
    // A point is found again where it lies on the turn.
    EXPECT_NEAR(left.Project(left.PointAt(5)), 5, 0.2f);
}

}  // namespace
}  // namespace ct
