// The follow camera: heading damping from the car's speed, height easing,
// the fixed-resolution keys and the double load on each entry.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "camera/SmoothFollow.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

// A car turned to yaw 90, floating (no gravity), and the camera behind it.
constexpr const char* kChase = R"({"objects":[
  {"name":"Car","tag":"Player","position":[0,1,0],"rotation":[0,90,0],"components":[
    {"type":"Rigidbody","mass":1000,"useGravity":false},{"type":"BoxCollider","size":[2,1,4]}]},
  {"name":"Camera","tag":"MainCamera","position":[-10,2,0],"components":[
    {"type":"Camera"},{"type":"SmoothFollow","offset":[0,0,2]}]}]})";

float Yaw(const Transform& t) { return t.eulerAngles().y; }

class SmoothFollowTest : public ::testing::Test {
protected:
    // A stored 3 marks the first of the two loads as done, so the component goes on without
    // reloading the scene. The key must be written before loading, because the component acts on
    // it as the scene starts.
    void SetUp() override { h.prefs().SetInt(keys::Loaded, 3); }
    // Loads the chase scene and runs two frames, after which the camera must have found the car as
    // its target. Tests that need another scene or a stored resolution load it themselves instead.
    void Start() {
        ASSERT_TRUE(h.loadJson(kChase));
        h.frame();
        h.frame();
        ASSERT_NE(follow()->target.get(), nullptr);
    }
    // Looked up again on each call, so no pointer is kept across a scene load.
    SmoothFollow* follow() { return h.get<SmoothFollow>("/Camera"); }
    Transform& camera() { return h.find("/Camera")->transform(); }
    Transform& car() { return h.find("/Car")->transform(); }
    Harness h;
};

// At yaw 90 the car's forward is world +x, so the offset of 2 along z puts the followed point at x
// = 2 and the camera at x = 2 - 10 = -8.
TEST_F(SmoothFollowTest, StartsBehindTheCarsHeadingAndRegisters) {
    Start();
    EXPECT_EQ(SmoothFollow::instance.get(), follow());
    EXPECT_NEAR(Yaw(camera()), 90, 1e-3);
    EXPECT_NEAR(Angle(follow()->startingRotation, Quat::Euler(0, 90, 0)), 0, 1e-3);
    // Followed point 2 ahead of the car; the camera 10 behind it, looking at it.
    const Vec3 followed{2, 1, 0};
    EXPECT_NEAR(camera().position().x, followed.x - 10, 1e-3);
    EXPECT_NEAR(camera().position().z, 0, 1e-3);
    EXPECT_NEAR(Dot(camera().forward(), (followed - camera().position()).Normalized()), 1, 1e-5);
}

// Damping rises in proportion to speed, 0.225 per unit: 20/3 gives 1.5 and 40/3 gives 3. At 20 it
// would be 4.5, but it is held at 3. The velocity points along world z while the car faces x, so
// the size of the velocity counts and not its direction relative to the car.
TEST_F(SmoothFollowTest, HeadingDampingGrowsWithSpeedUpToThree) {
    struct Case {
        float speed;
        float damping;
    };
    Start();
    auto* body = h.find("/Car")->GetComponent<Rigidbody>();
    for (Case c : {Case{0, 0}, Case{20.0f / 3, 1.5f}, Case{40.0f / 3, 3}, Case{20, 3}}) {
        body->SetVelocity(Vec3{0, 0, 1} * c.speed);
        h.frame();
        EXPECT_NEAR(follow()->rotationDamping, c.damping, 1e-3) << "at " << c.speed;
    }
}

TEST_F(SmoothFollowTest, CarAtRestIsWatchedFromWhereverTheCameraIsOnlyHeightEases) {
    Start();
    // The car now faces 60 degrees away from the camera's heading. With zero speed the damping is
    // zero, so the yaw must stay put while the added 3 units of height ease away.
    car().SetRotation(Quat::Euler(0, 150, 0));
    camera().SetPosition(camera().position() + Vec3{0, 3, 0});
    const float before = Yaw(camera());
    float height = camera().position().y;
    // Constant for the whole loop, since the car has no gravity and no velocity.
    const float goal = car().position().y + follow()->height;
    for (int i = 0; i < 30; ++i) {
        h.frame();
        // One frame of easing: a share heightDamping * dt of the way.
        const float expected = height + (goal - height) * Clamp01(follow()->heightDamping * Time::deltaTime);
        EXPECT_NEAR(camera().position().y, expected, 1e-3);
        // The next expectation starts from the measured height, so rounding does not build up over
        // the 30 frames.
        height = camera().position().y;
    }
    EXPECT_NEAR(Yaw(camera()), before, 1e-3);
}

TEST_F(SmoothFollowTest, FastCarPullsTheCameraBehindIt) {
    Start();
    car().SetRotation(Quat::Euler(0, 150, 0));
    auto* body = h.find("/Car")->GetComponent<Rigidbody>();
    // The turn starts as the difference between the camera's 90 and the car's 150.
    float gap = 60;
    for (int i = 0; i < 120; ++i) {
        // Set again before each frame so the speed stays at 20, where the heading damping has
        // reached its limit of 3.
        body->SetVelocity(car().forward() * 20);
        h.frame();
        // A blend of 1 returns the current yaw plus the shorter arc to 150; subtracting the yaw
        // leaves that arc, which stays correct across the 0/360 seam.
        float now = std::fabs(SmoothFollow::LerpAngle(Yaw(camera()), 150, 1) - Yaw(camera()));
        EXPECT_LE(now, gap + 1e-3);
        gap = now;
    }
    EXPECT_LT(gap, 1);
}

// The result is not wrapped back into one turn: from 350 to 10 the arc is +20, so halfway is 360,
// and from 0 to 270 it is -90. A blend of 2 is held at 1, and an exact half turn goes the positive
// way.
TEST_F(SmoothFollowTest, AngleBlendTakesTheShorterArc) {
    struct Case {
        float from, to, t, expected;
    };
    for (Case c : {Case{350, 10, 0.5f, 360}, Case{10, 350, 0.5f, 0}, Case{0, 270, 1, -90}, Case{0, 90, 2, 90},
                   Case{30, 30, 0.7f, 30}, Case{0, 180, 0.5f, 90}})
        EXPECT_NEAR(SmoothFollow::LerpAngle(c.from, c.to, c.t), c.expected, 1e-4) << c.from << " -> " << c.to;
}

// What the store holds under the resolution key, and the screen it gives.
struct ResolutionCase {
    const char* name;
    int stored;  // -1: absent
    int width, height;
    bool full;
};
// GoogleTest finds this function by its name and argument type and uses it to describe the
// parameter in its output.
void PrintTo(const ResolutionCase& c, std::ostream* os) { *os << "stored " << c.stored; }

// Inherits SetUp as well, so the stored 3 prevents a reload and a single frame is enough for the
// resolution to be applied.
class SmoothFollowResolution : public SmoothFollowTest, public ::testing::WithParamInterface<ResolutionCase> {};

TEST_P(SmoothFollowResolution, OnlyTheThreeFixedResolutionsChangeTheScreen) {
    const ResolutionCase& c = GetParam();
    // Left unwritten for -1, which keeps an absent key apart from a stored 0. The 720 row has the
    // same size as the untouched 1280 by 720 screen, so full screen is what shows that it was
    // applied.
    if (c.stored >= 0) h.prefs().SetInt(keys::Resolution, c.stored);
    ASSERT_TRUE(h.loadJson(kChase));
    h.frame();
    EXPECT_EQ(Screen::width, c.width);
    EXPECT_EQ(Screen::height, c.height);
    EXPECT_EQ(Screen::fullScreen, c.full);
}

INSTANTIATE_TEST_SUITE_P(Stored, SmoothFollowResolution,
                         ::testing::Values(ResolutionCase{"Absent", -1, 1280, 720, false},
                                           ResolutionCase{"Zero", 0, 1280, 720, false},
                                           ResolutionCase{"Unknown1024", 1024, 1280, 720, false},
                                           ResolutionCase{"Fixed506", 506, 900, 506, true},
                                           ResolutionCase{"Fixed720", 720, 1280, 720, true},
                                           ResolutionCase{"Fixed1080", 1080, 1920, 1080, true}),
                         [](const ::testing::TestParamInfo<ResolutionCase>& info) { return info.param.name; });

// A store that has never seen the key: the first entry loads the scene
// again, and so does the next one (a restart).
TEST(SmoothFollowEntry, EveryEntryLoadsTheSceneTwice) {
    // A plain test rather than the fixture, so nothing has written the Loaded key beforehand.
    Harness h;
    SceneManager& scenes = Engine::Get().sceneManager();
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    // The load made through the harness is not counted, so this 1 is the component's own reload.
    // The key reads 3 between the two loads and 7 once the second has gone through.
    EXPECT_EQ(scenes.loadsStarted(), 1);
    EXPECT_EQ(h.prefs().GetInt(keys::Loaded), 3);
    h.run(0.5);
    EXPECT_EQ(scenes.loadsStarted(), 1) << "the reloaded scene goes on";
    EXPECT_EQ(h.prefs().GetInt(keys::Loaded), 7);
    EXPECT_EQ(scenes.activeSceneName(), "StuntMode");

    scenes.LoadScene("StuntMode");
    h.run(0.5);
    // One reload from the first entry, the explicit load above and the reload that it triggers
    // make 3.
    EXPECT_EQ(scenes.loadsStarted(), 3);
    EXPECT_EQ(h.prefs().GetInt(keys::Loaded), 7);
}

// Stopped between the two loads, the key stays 3 (as the fixture's store
// holds it): the next entry goes on without its reload.
TEST_F(SmoothFollowTest, AnEntryStoppedBetweenItsTwoLoadsGoesOnWithoutTheReload) {
    ASSERT_TRUE(h.load("StuntMode"));
    h.run(0.5);
    // With 3 already stored no reload is started, yet the key still moves on to 7, so the
    // following entry would reload again.
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
    EXPECT_EQ(h.prefs().GetInt(keys::Loaded), 7);
}

TEST_F(SmoothFollowTest, RotateTurnsFromTheStartingRotationAndStops) {
    // No car: only the turn moves the camera.
    ASSERT_TRUE(h.loadJson(R"({"objects":[{"name":"Camera","rotation":[10,30,0],"components":[
        {"type":"Camera"},{"type":"SmoothFollow"}]}]})"));
    h.frame();
    h.frame();
    SmoothFollow* f = follow();
    EXPECT_NEAR(Angle(f->startingRotation, Quat::Identity()), 0, 1e-4);  // reset at start
    f->StartRoutine(f->Rotate(90));
    const Quat goal = Quat::AngleAxis(90, Vec3::Up()) * f->startingRotation;
    h.run(3.0);
    // Compared exactly, without a tolerance, so the turn has to finish on the goal itself. The
    // routine count of zero shows that it also ended rather than idling.
    EXPECT_EQ(camera().rotation(), goal.Normalized());
    EXPECT_EQ(Engine::Get().routines().count(), 0u);
}

}  // namespace
}  // namespace ct
