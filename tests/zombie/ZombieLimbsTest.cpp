// A zombie's gait: it limps on one leg and its body rolls with the steps,
// and stands straight again when it stops.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/graphics/Animator.h"
#include "support/Harness.h"

namespace ct::test {
namespace {

constexpr char kZombie[] = R"({"objects": [{"name": "Z", "components": [
    {"type": "Animator", "controller": "zombie"},
    {"type": "ZombieLimbs", "arms": ["/Z/Arm L", "/Z/Arm R"], "legs": ["/Z/Leg L", "/Z/Leg R"], "stride": 5,
     "sway": ["/Z/Torso"], "limp": 0.5}],
  "children": [{"name": "Leg L", "position": [-0.1, 0.9, 0]}, {"name": "Leg R", "position": [0.1, 0.9, 0]},
               {"name": "Arm L", "position": [-0.25, 1.45, 0]}, {"name": "Arm R", "position": [0.25, 1.45, 0]},
               {"name": "Torso", "position": [0, 1.2, 0], "rotation": [8, 0, 0]}]}]})";

// How far a hanging part swings forward or back, and how far it rolls.
float Swing(GameObject* g) { return std::fabs((g->transform().localRotation() * Vec3{0, -1, 0}).z); }
float Roll(GameObject* g) { return std::fabs((g->transform().localRotation() * Vec3::Up()).x); }

TEST(ZombieLimbs, WalkingItLimpsAndSwaysAndStoppedItStandsAsBuilt) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kZombie));
    auto* anim = h.find("/Z")->GetComponent<Animator>();
    GameObject* torso = h.find("/Z/Torso");
    const Quat rest = torso->transform().localRotation();
    anim->SetBool("walking", true);
    float left = 0, right = 0, roll = 0;
    for (int i = 0; i < 180; ++i) {
        h.frame();
        left = std::max(left, Swing(h.find("/Z/Leg L")));
        right = std::max(right, Swing(h.find("/Z/Leg R")));
        roll = std::max(roll, Roll(torso));
    }
    EXPECT_GT(left, 0.3f);
    EXPECT_LT(right, left * 0.8f) << "the dragged leg swings less";
    EXPECT_GT(roll, 0.1f) << "the body rolls with the steps";
    anim->SetBool("walking", false);
    h.frame();
    EXPECT_LT(Angle(torso->transform().localRotation(), rest), 0.01f) << "its own lean kept, the roll gone";
}

}  // namespace
}  // namespace ct::test
