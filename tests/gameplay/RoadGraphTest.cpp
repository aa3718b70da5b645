// The road graph the autopilot plans on: paths along the streets, and edge
// data that names missing nodes is dropped rather than followed.
#include <gtest/gtest.h>

#include "gameplay/RoadGraph.h"
#include "platform/core/Log.h"
#include "support/Harness.h"

namespace ct {
namespace {

// A 3 x 2 grid of intersections 10 m apart, with one street missing:
//   3 - 4 - 5
//   |       |
//   0 - 1 - 2
const char* kGrid = R"({"objects": [ {"name": "Roads", "components": [ {"type": "RoadGraph",
    "Nodes": [[0,0,0],[10,0,0],[20,0,0],[0,0,10],[10,0,10],[20,0,10]],
    "Edges": [[0,1],[1,2],[0,3],[2,5],[3,4],[4,5],[1,9],[-1,2],[4,4]] } ] } ] })";

TEST(RoadGraph, PathsFollowTheStreetsAndBadEdgesAreDropped) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kGrid));
    auto* g = h.get<RoadGraph>("/Roads");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Edges.size(), 6u);
    EXPECT_EQ(Log::Count("RoadGraph: dropping edge [1, 9] (6 nodes)"), 1);
    EXPECT_TRUE(Log::Contains("dropping edge [-1, 2]"));
    EXPECT_TRUE(Log::Contains("dropping edge [4, 4]"));

    const struct {
        int from, to;
        std::vector<int> path;
    } cases[] = {
        {0, 2, {0, 1, 2}}, {1, 4, {1, 0, 3, 4}},  // no street from 1 to 4 (equal length via 2, 5: either is right)
        {3, 3, {3}},       {0, 6, {}},           {-1, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        auto path = g->Path(c.from, c.to);
        if (c.from == 1 && c.to == 4) {
            EXPECT_EQ(path.size(), 4u);
            EXPECT_EQ(path.front(), 1);
            EXPECT_EQ(path.back(), 4);
        } else {
            EXPECT_EQ(path, c.path);
        }
    }
    EXPECT_EQ(g->NearestNode({19, 0, 8}), 5);
    EXPECT_TRUE(g->Neighbours(42).empty());
    EXPECT_EQ(g->Neighbours(4), (std::vector<int>{3, 5}));
}

TEST(RoadGraph, AnIslandIsUnreachable) {
    Harness h;
    ASSERT_TRUE(h.loadJson(R"({"objects": [ {"name": "Roads", "components": [ {"type": "RoadGraph",
        "Nodes": [[0,0,0],[10,0,0],[50,0,0]], "Edges": [[0,1]] } ] } ] })"));
    auto* g = h.get<RoadGraph>("/Roads");
    EXPECT_TRUE(g->Path(0, 2).empty());
    EXPECT_EQ(g->NearestNode({-5, 0, 0}), 0);
}

}  // namespace
}  // namespace ct
