// The pavements' graph: links naming no corner are dropped, walkers go on
// rather than back, closed corners are never headed for.
#include <gtest/gtest.h>

#include <set>

#include "gameplay/pedestrians/WalkNetwork.h"
#include "support/Harness.h"

namespace ct::test {
namespace {

// A T: 0 - 1 - 2 along x, 3 off the middle.
WalkNetwork Tee(std::vector<RoadEdge> extra = {}) {
    std::vector<RoadEdge> links{{0, 1}, {1, 2}, {1, 3}};
    links.insert(links.end(), extra.begin(), extra.end());
    WalkNetwork n;
    n.Build({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {10, 0, 10}}, links);
    return n;
}

TEST(WalkNetwork, DropsLinksToNoCornerAndLogsThem) {
    Harness h;
    const WalkNetwork n = Tee({{1, 4}, {-1, 0}, {2, 2}, {7, 9}});
    EXPECT_EQ(n.links().size(), 3u);
    EXPECT_TRUE(Harness::logged("walk network: link 1-4 names no corner of 4; dropped"));
    EXPECT_TRUE(Harness::logged("walk network: link -1-0"));
    EXPECT_EQ(n.Corner(9).x, 0.0f) << "a corner out of range is nowhere";
}

TEST(WalkNetwork, WalkersGoOnNotBackAndNeverToAClosedCorner) {
    WalkNetwork n = Tee();
    std::mt19937 rng(1);
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) seen.insert(n.Next(0, 1, rng));
    EXPECT_EQ(seen, (std::set<int>{2, 3})) << "from 0 at 1: on to 2 or 3, never back";
    EXPECT_EQ(n.Next(1, 2, rng), 1) << "a dead end turns back";
    n.Close(3);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(n.Next(0, 1, rng), 2);
    n.Close(1);
    EXPECT_EQ(n.Next(1, 2, rng), -1) << "nowhere open to go";
    EXPECT_EQ(n.Next(0, 42, rng), -1);
    EXPECT_EQ(n.Drop([](Vec3 a, Vec3 b) { return a.z != b.z; }), 1) << "the link off the middle";
}

}  // namespace
}  // namespace ct::test
