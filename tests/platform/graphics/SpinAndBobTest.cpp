// A pickup's looks turn and bob; the object holding its trigger stays put.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "support/Harness.h"

namespace ct {
namespace {

constexpr const char* kPickup = R"({"objects": [
  {"name": "Coin", "position": [5, 0, 7], "components": [{"type": "BoxCollider", "isTrigger": true}],
   "children": [{"name": "Spin", "position": [0, 1.1, 0],
                 "components": [{"type": "SpinAndBob", "degreesPerSecond": 90, "bobHeight": 0.2, "bobSeconds": 2}]}]}
]})";

TEST(SpinAndBob, TheLooksTurnAndBobAboutWhereTheyStood) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kPickup));
    const Transform& coin = h.find("/Coin")->transform();
    const Transform& spin = h.find("/Coin/Spin")->transform();
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < 120; ++i) {  // two seconds: one full bob
        h.frame();
        highest = std::max(highest, spin.localPosition().y);
        lowest = std::min(lowest, spin.localPosition().y);
    }
    EXPECT_NEAR(highest, 1.3f, 0.02f);
    EXPECT_NEAR(lowest, 0.9f, 0.02f);
    EXPECT_NEAR(spin.localPosition().x, 0, 1e-5f);
    EXPECT_EQ(coin.position(), (Vec3{5, 0, 7})) << "the trigger's object moved";
    // Half a second on: a quarter turn about up.
    h.run(0.5);
    const Vec3 f = spin.localRotation() * Vec3::Forward();
    const float yaw = std::atan2(f.x, f.z) * kRad2Deg;
    EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), std::fmod(90.0f * 2.5f, 360.0f), 3.0f);
}

}  // namespace
}  // namespace ct
