// Walkers finding their way round city blocks, and chasing a moving target.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/physics/WalkGrid.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Two blocks with a street between them and around them; a wall (too low to
// matter) and the ground, which walkers stand on rather than bump into.
constexpr const char* kBlocks = R"({"objects":[
  {"name":"Ground","position":[0,-0.5,0],"components":[{"type":"BoxCollider","size":[200,1,200]}]},
  {"name":"West","position":[-12,5,0],"components":[{"type":"BoxCollider","size":[16,10,40]}]},
  {"name":"East","position":[12,5,0],"components":[{"type":"BoxCollider","size":[16,10,40]}]},
  {"name":"Kerb","position":[0,0.1,-30],"components":[{"type":"BoxCollider","size":[60,0.2,1]}]},
  {"name":"Zombie","position":[-12,0,-30],"components":[{"type":"NavMeshAgent","speed":4,"stoppingDistance":1}]},
  {"name":"Car","position":[14,0,30]}]})";

// Both blocks are centred 12 from the middle, so the outer fabs folds them into one test. At x =
// -5 the distance is |5 - 12| = 7, inside; at x = 3 it is 9, in the street. The comparisons are
// strict, so touching a face counts as outside.
bool InsideABlock(Vec3 p) { return std::fabs(std::fabs(p.x) - 12) < 8 && std::fabs(p.z) < 20; }

TEST(NavAgent, WalksRoundTheBlocksToItsDestination) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kBlocks));
    auto* agent = h.get<NavMeshAgent>("/Zombie");
    Transform& t = h.find("/Zombie")->transform();
    EXPECT_TRUE(agent->SetDestination({-12, 0, 30}));
    ASSERT_TRUE(agent->hasPath());
    EXPECT_GE(agent->path().size(), 2u) << "not straight through the block";
    const float planned = agent->remainingDistance();
    // The straight line from z = -30 to z = 30 is 60 long and crosses West, so a path round it
    // must be longer.
    EXPECT_GT(planned, 60.0f);
    float lastRemaining = planned;
    bool ok = h.runUntil(
        [&] {
            EXPECT_FALSE(InsideABlock(t.position())) << t.position().x << "," << t.position().z;
            // The distance left may not grow from one check to the next, which would mean turning
            // back; the 0.01 absorbs rounding.
            EXPECT_LE(agent->remainingDistance(), lastRemaining + 0.01f);
            lastRemaining = agent->remainingDistance();
            // Waiting for the walker to come almost to rest as well keeps the distance check below
            // from measuring it in mid-stride.
            return agent->remainingDistance() <= agent->stoppingDistance + 0.05f && agent->velocity().Length() < 0.05f;
        },
        40.0);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(Distance(t.position(), {-12, 0, 30}), 1.0f, 0.2f) << "stops short by stoppingDistance";
    EXPECT_EQ(t.position().y, 0.0f);
    EXPECT_GT(t.forward().z, 0.5f) << "faces where it went";
}

TEST(NavAgent, ChasesAMovingTargetDownTheStreet) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kBlocks));
    auto* agent = h.get<NavMeshAgent>("/Zombie");
    agent->speed = 6;
    Transform& car = h.find("/Car")->transform();
    Transform& z = h.find("/Zombie")->transform();
    // The car crawls up the middle street; the zombie replans every frame.
    car.SetPosition({0, 0, -25});
    for (int i = 0; i < 600; ++i) {
        // The car gains 0.05 a frame, from z = -25 to -25 + 599 * 0.05 = 4.95, so it ends between
        // the two blocks.
        car.SetPosition({0, 0, -25 + i * 0.05f});
        agent->SetDestination(car.position());
        h.frame();
        ASSERT_FALSE(InsideABlock(z.position())) << "frame " << i;
    }
    EXPECT_LT(Distance(z.position(), car.position()), 3.0f);
}

// Loading the scene again puts the walker back at its start. The second destination is given after
// a fixed time, whether or not the first was reached, so a change of course is part of what gets
// compared.
Vec3 Walk(Harness& h) {
    EXPECT_TRUE(h.loadJson(kBlocks));
    auto* agent = h.get<NavMeshAgent>("/Zombie");
    agent->SetDestination({14, 0, 30});
    h.run(7.0);
    agent->SetDestination({-14, 0, 25});
    h.run(5.0);
    return h.find("/Zombie")->transform().position();
}

TEST(NavAgent, SameSceneSameWalk) {
    // Both walks share one Harness, so anything left over from the first would show in the second.
    // The positions must match exactly, with no tolerance.
    Harness h;
    Vec3 a = Walk(h);
    Vec3 b = Walk(h);
    EXPECT_EQ(a, b);
}

TEST(NavAgent, StoppedUnreachableAndWarped) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kBlocks));
    auto* agent = h.get<NavMeshAgent>("/Zombie");
    Transform& t = h.find("/Zombie")->transform();
    agent->SetDestination({-12, 0, 30});
    agent->isStopped = true;
    h.run(1.0);
    // A stopped agent does not move at all, although it has a destination.
    EXPECT_EQ(t.position(), (Vec3{-12, 0, -30}));
    agent->isStopped = false;
    h.run(1.0);
    // Clearing the flag is enough to set off; the destination given before the stop still holds.
    EXPECT_GT(agent->velocity().Length(), 1.0f);

    // The middle of a block cannot be reached: it heads for the nearest open spot.
    EXPECT_FALSE(agent->SetDestination({-12, 0, 0}));
    EXPECT_TRUE(agent->hasPath());
    h.run(20.0);
    EXPECT_FALSE(InsideABlock(t.position()));
    // West's nearest face is 8 from its middle and the walker may stop 1 short of its spot, which
    // leaves 1 for the clearance it keeps from the wall.
    EXPECT_LT(Distance(t.position(), {-12, 0, 0}), 10.0f) << "edge of the block, less the stopping distance";

    // The target is the middle of East. Warp still succeeds by choosing an open place nearby, and
    // it drops the current path.
    EXPECT_TRUE(agent->Warp({12, 0, 0}));
    EXPECT_FALSE(InsideABlock(t.position())) << "warped to the edge of the block";
    EXPECT_FALSE(agent->hasPath());
}

TEST(WalkGridTest, ClosesOnlyWhatStandsInTheBand) {
    WalkGrid::Band band;
    band.radius = 0.5f;
    // Each box is a centre, half sizes and a rotation. The first covers x from -4 to 4, the kerb
    // tops out at 0.2, and the bridge's underside is at 12 - 2 = 10, above a walker.
    WalkGrid grid({{{0, 5, 0}, {4, 5, 4}, Quat{}},
                   {{20, 0.1f, 0}, {4, 0.1f, 4}, Quat{}},            // a kerb: stepped over
                   {{-20, 12, 0}, {4, 2, 4}, Quat{}},                // a bridge overhead
                   {{0, 2, 20}, {6, 2, 1}, Quat::Euler(0, 90, 0)}},  // a wall turned along z
                  band);
    EXPECT_FALSE(grid.Walkable({0, 0, 0}));
    // The closed area reaches 4 + 0.5 = 4.5, so 4.3 is shut and 5.2 below is open.
    EXPECT_FALSE(grid.Walkable({4.3f, 0, 0})) << "grown by the walker's radius";
    EXPECT_TRUE(grid.Walkable({5.2f, 0, 0}));
    EXPECT_TRUE(grid.Walkable({20, 0, 0}));
    EXPECT_TRUE(grid.Walkable({-20, 0, 0}));
    // Turned by 90 degrees, the wall's half length of 6 runs along z from 14 to 26, and its half
    // width of 1 lies along x. Unturned, this point would be open and the next one closed.
    EXPECT_FALSE(grid.Walkable({0, 0, 25}));
    EXPECT_TRUE(grid.Walkable({4, 0, 20}));
    EXPECT_TRUE(grid.Walkable({500, 0, 500})) << "off the grid is open ground";
    // Both ends are open ground, but the line crosses the first box. At z = 10 it passes between
    // that box, closed up to 4.5, and the turned wall, closed from 13.5.
    EXPECT_FALSE(grid.LineWalkable({-10, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(grid.LineWalkable({-10, 0, 10}, {10, 0, 10}));
}

}  // namespace
}  // namespace ct
