// How the story autopilot plans its way: on a 3 x 3 grid of roads, 50 m
// apart, with a wall beside one road.
#include <gtest/gtest.h>

#include <string>

#include "app/RouteDriver.h"
#include "gameplay/RoadGraph.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

using Obj = test::SceneBuilder::Object;

Obj Block(const char* name, Vec3 position, Vec3 size) {
    return Obj(name).at(position).with("BoxCollider", {{"size", test::SceneBuilder::Array(size)}});
}

// Nodes (i, j) at (50 i, 0, 50 j), node 3 j + i; every neighbour joined. A
// wall stands beside the east road, a bay 5 m short of it.
test::SceneBuilder Grid() {
    nlohmann::json nodes = nlohmann::json::array();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) nodes.push_back(test::SceneBuilder::Array(Vec3{50.0f * i, 0, 50.0f * j}));
    const nlohmann::json edges = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {6, 7}, {7, 8},
                                  {0, 3}, {3, 6}, {1, 4}, {4, 7}, {2, 5}, {5, 8}};
    test::SceneBuilder scene;
    scene.add(Block("Ground", {0, -0.5f, 0}, {400, 1, 400}));
    scene.add(Obj("RoadGraph").with("RoadGraph", {{"RoadWidth", 12}, {"Nodes", nodes}, {"Edges", edges}}));
    scene.add(Block("Wall", {93, 1, 25}, {1, 2, 40}));
    scene.add(Obj("Bay").at({88, 0, 25}));
    return scene;
}

float Length(const std::vector<Vec3>& path) {
    float n = 0;
    for (size_t i = 1; i < path.size(); ++i) n += Distance(path[i - 1], path[i]);
    return n;
}

struct Planned {
    bool ok;
    std::string why;
    std::vector<Vec3> path;
};

Planned PlanOn(Harness& h, RouteDriver::Car car, RouteDriver::Goal goal) {
    RouteDriver d;
    Planned p;
    p.ok = d.Plan(*h.get<RoadGraph>("/RoadGraph"), car, goal, p.why);
    p.path = d.path();
    return p;
}

TEST(StoryRouteDriver, NeverTurnsRoundOnTheSpot) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Grid().text()));
    h.frame();
    // Heading east along the south road, the goal 20 m behind.
    const RouteDriver::Car car{{30, 0, -3}, {1, 0, 0}, 5, 20};
    const Planned p = PlanOn(h, car, {{10, 0, 0}, std::nullopt, nullptr, "checkpoint"});
    ASSERT_TRUE(p.ok) << p.why;
    ASSERT_GE(p.path.size(), 3u);
    EXPECT_GT(Dot((p.path[1] - p.path[0]).Normalized(), car.forward), 0.9f);
    EXPECT_GT(Length(p.path), 100.0f);  // round the block
    // Straight ahead is straight ahead.
    const Planned ahead = PlanOn(h, car, {{45, 0, 0}, std::nullopt, nullptr, "checkpoint"});
    ASSERT_TRUE(ahead.ok) << ahead.why;
    EXPECT_LT(Length(ahead.path), 30.0f);
}

TEST(StoryRouteDriver, ParkingGoalIsTouchedFrontFirstFromItsSide) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Grid().text()));
    h.frame();
    // A goal in the northbound lane of the middle road: the car heading
    // south must come round to approach it going north.
    const RouteDriver::Car car{{47, 0, 80}, {0, 0, -1}, 5, 20};
    const Vec3 heading{0, 0, 1};
    const Planned p = PlanOn(h, car, {{53, 0, 25}, heading, nullptr, "goal"});
    ASSERT_TRUE(p.ok) << p.why;
    const Vec3 last = p.path.back(), before = p.path[p.path.size() - 2];
    EXPECT_GT(Dot((last - before).Normalized(), heading), 0.95f);
    EXPECT_NEAR(last.x, 53, 0.5f);
    EXPECT_GT(last.z, 25.0f);  // on into its barrier
}

TEST(StoryRouteDriver, GoalBesideTheRoadIsReachedFromARoadWithAClearView) {
    Harness h;
    ASSERT_TRUE(h.loadJson(Grid().text()));
    h.frame();
    // The bay stands 12 m from the east road, but the wall is in between:
    // the way in is from the south road, 25 m off.
    const RouteDriver::Car car{{0, 0, 10}, {0, 0, 1}, 5, 20};
    const Planned p = PlanOn(h, car, {{88, 0, 25}, std::nullopt, h.find("/Bay"), "bay"});
    ASSERT_TRUE(p.ok) << p.why;
    for (const Vec3& q : p.path) EXPECT_LT(q.x, 93.0f) << "the way in comes past the wall";
    const Vec3 join = p.path[p.path.size() - 3];
    EXPECT_NEAR(join.x, 88, 1.0f);
    EXPECT_NEAR(join.z, 0, 4.0f);
    // Walled in on every side, there is no way.
    test::SceneBuilder walled = Grid();
    walled.add(Block("Box", {70, 1, 25}, {1, 2, 40}));
    walled.add(Block("Lid", {81, 1, 8}, {24, 2, 1}));
    walled.add(Block("Base", {81, 1, 42}, {24, 2, 1}));
    ASSERT_TRUE(h.loadJson(walled.text()));
    h.frame();
    const Planned none = PlanOn(h, car, {{80, 0, 25}, std::nullopt, h.find("/Bay"), "bay"});
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.why, "no road in sight of bay");
}

}  // namespace
}  // namespace ct
