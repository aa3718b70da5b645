// The lanes the stunt pilot drives to pass a course's obstacles, on a
// straight 10 m road heading +z (right is +x): every standing obstacle is
// cleared with room while the car is alongside it, the lane stays on the
// road, and a sweeping bar's reach, which no lane clears, is passed on the
// far side of the road.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/LanePlan.h"

namespace ct {
namespace {

constexpr CarSize kCar{0.875f, 1.95f};  // the first garage car
constexpr float kRoad = 10;

CourseLine Straight() { return CourseLine({{{0, 0, 50}, 100, kRoad, false}, {{0, 0, 150}, 100, kRoad, false}}); }

TEST(LanePlan, EveryStandingObstacleIsPassedWithRoomOnTheRoad) {
    struct Case {
        const char* name;
        std::vector<Vec3> barrels;
    };
    const Case cases[] = {
        {"barrel run", {{-2.5f, 0, 60}, {2.5f, 0, 72}, {-1, 0, 84}, {3, 0, 96}, {-3, 0, 108}, {1.5f, 0, 120}}},
        {"one just right of the middle", {{1, 0, 80}}},
        {"two side by side", {{-2.6f, 0, 80}, {2.6f, 0, 81}}},
        {"one on the line", {{0, 0, 80}}},
    };
    const CourseLine line = Straight();
    for (const Case& c : cases) {
        std::vector<LanePlan::Obstacle> obstacles;
        for (Vec3 b : c.barrels) obstacles.push_back({b, 0.55f});
        const LanePlan lanes(line, obstacles, kCar);
        for (float along = -20; along < 200; along += 0.5f) {
            const Vec3 car = line.PointAt(along, lanes.AcrossAt(along));
            EXPECT_LE(std::abs(car.x) + kCar.halfWidth, kRoad / 2) << c.name << " at " << along;
            for (Vec3 b : c.barrels) {
                if (std::abs(car.z - b.z) >= 0.55f + kCar.halfLength) continue;  // not alongside
                EXPECT_GE(std::abs(car.x - b.x), 0.55f + kCar.halfWidth + 0.5f) << c.name << " at " << along;
            }
        }
        EXPECT_FLOAT_EQ(lanes.AcrossAt(190), 0) << c.name << ": back in the middle after the last";
        const float first = c.barrels.front().z - 50;  // along, of the first
        EXPECT_NEAR(lanes.ObstacleFrom(0), first - 0.55f - kCar.halfLength - 0.6f, 0.01f) << c.name;
        EXPECT_EQ(lanes.ObstacleFrom(first), first) << c.name;
        EXPECT_EQ(lanes.ObstacleFrom(150), CourseLine::kNone) << c.name;
    }
}

TEST(LanePlan, ASweepingReachIsPassedOnTheFarSide) {
    const CourseLine line = Straight();
    for (float side : {-1.0f, 1.0f}) {
        const LanePlan lanes(line, {{{side * 5.8f, 0, 80}, 9.7f, false}}, kCar);
        const float far = kRoad / 2 - kCar.halfWidth - 0.4f;
        EXPECT_FLOAT_EQ(line.PointAt(30, lanes.AcrossAt(30)).x, -side * far) << side;
        // It is timed, not slowed for.
        EXPECT_EQ(lanes.ObstacleFrom(0), CourseLine::kNone) << side;
    }
}

}  // namespace
}  // namespace ct
