// Stunt runs in the real scene, driven through the player's controls: the
// first course to its parking bay and on to the next level, and a drive off
// the edge into the fail volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/ClipNames.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "stunt/StuntDriving.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {
namespace {

class StuntRun : public ::testing::Test {
protected:
    void SetUp() override { h.prefs().SetInt(keys::Loaded, 3); }
    bool Shown(Ref<GameObject> StuntManager::*panel) const {
        StuntManager* sm = StuntManager::Instance.get();
        return sm && (sm->*panel) && (sm->*panel)->activeInHierarchy();
    }
    Harness h;
};

// The car the store chooses, and the key that chooses it.
struct CarCase {
    const char* car;
    const char* key;
    int value;
    bool failPauses;  // only garage car 1 pauses the game on "FailCol"
};
void PrintTo(const CarCase& c, std::ostream* os) { *os << c.car; }

class StuntRunByCar : public StuntRun, public ::testing::WithParamInterface<CarCase> {
protected:
    void SetUp() override {
        StuntRun::SetUp();
        if (GetParam().key) h.prefs().SetInt(GetParam().key, GetParam().value);
    }
};

TEST_P(StuntRunByCar, FirstCourseDrivenToTheBayThenNextShowsTheSecond) {
    const CarCase& c = GetParam();
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    ASSERT_NE(VehicleController::Current(), nullptr);
    EXPECT_EQ(VehicleController::Current()->gameObject().name(), c.car);
    const bool done = h.runUntil(
        [&] {
            DriveStraight();
            return Shown(&StuntManager::GameCompleteMenu);
        },
        40.0);
    ASSERT_TRUE(done) << "stopped at z = " << VehicleController::Current()->transform().position().z;
    EXPECT_FALSE(Shown(&StuntManager::GameFailedMenu));
    Input::Reset();

    ASSERT_TRUE(h.click("/Canvas/GameCompleteMenu/Box/Next"));
    EXPECT_EQ(h.prefs().GetInt(keys::StuntLevels), 1);
    h.run(0.1);
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "StuntMode");
    EXPECT_FALSE(h.active("/Levels/Level 1"));
    EXPECT_TRUE(h.active("/Levels/Level 2"));
    EXPECT_FALSE(h.active("/Canvas/GameCompleteMenu"));
    EXPECT_EQ(VehicleController::Current()->gameObject().name(), c.car);
}

// The first course won against what the store keeps as its best: none, a
// slower one, a faster one and a value that is no time at all.
TEST(StuntResult, TheCompletePanelShowsTheTimeTheBestKeptAndTheReward) {
    struct BestCase {
        float stored;  // 0: no best stored yet
        bool newBest;
    };
    for (BestCase b : {BestCase{0, true}, BestCase{999, true}, BestCase{1.5f, false}, BestCase{-3, true}}) {
        SCOPED_TRACE(b.stored);
        Harness h;
        h.prefs().SetInt(keys::Loaded, 3);
        if (b.stored != 0) h.prefs().SetFloat(keys::StuntBest[0], b.stored);
        ASSERT_TRUE(h.load("StuntMode"));
        h.frame();
        ASSERT_TRUE(h.runUntil(
            [&] {
                DriveStraight();
                StuntManager* sm = StuntManager::Instance.get();
                return sm && sm->GameCompleteMenu && sm->GameCompleteMenu->activeInHierarchy();
            },
            40.0));
        Input::Reset();
        StuntManager* sm = StuntManager::Instance.get();
        const float run = sm->runSeconds();
        EXPECT_GT(run, 2.0f);
        h.run(1.0);
        EXPECT_EQ(sm->runSeconds(), run) << "the clock stops at the finish";
        const float best = b.newBest ? run : b.stored;
        EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::StuntBest[0]), best);
        EXPECT_EQ(h.text("/Canvas/GameCompleteMenu/Box/Time"), "Time  " + StuntManager::Clock(run));
        EXPECT_EQ(h.text("/Canvas/GameCompleteMenu/Box/Best"),
                  "Best  " + StuntManager::Clock(best) + (b.newBest ? "  NEW BEST!" : ""));
        EXPECT_EQ(h.text("/Canvas/GameCompleteMenu/Box/Reward"), "Reward  course 2 of 10 opened");
        for (int other = 1; other < StuntManager::kLevels; ++other)
            EXPECT_EQ(h.prefs().GetFloat(keys::StuntBest[other], -1), -1) << "only the course driven keeps a time";
    }
}

TEST(StuntResult, ClockAndCoursesOutsideTheTen) {
    EXPECT_EQ(StuntManager::Clock(0), "0:00.0");
    EXPECT_EQ(StuntManager::Clock(65.34f), "1:05.3");
    EXPECT_EQ(StuntManager::Clock(59.96f), "1:00.0");
    Harness h;
    for (int course : {-1, StuntManager::kLevels}) EXPECT_EQ(StuntManager::KeepBest(course, 12), 0.0f);
}

TEST_P(StuntRunByCar, DrivingOffTheEdgeShowsTheFailedPanel) {
    const CarCase& c = GetParam();
    SilentAudioBackend::Instance().Reset();
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    const bool failed = h.runUntil(
        [&] {
            Input::SetAxis("Vertical", 1);
            Input::SetAxis("Horizontal", 1);  // hard right, off the deck
            return Shown(&StuntManager::GameFailedMenu);
        },
        20.0);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(Shown(&StuntManager::GameCompleteMenu));
    EXPECT_EQ(Time::timeScale, c.failPauses ? 0 : 1);
    // The car falls on through the fail volume: the sting sounds once.
    h.run(0.5);
    const auto& shots = SilentAudioBackend::Instance().oneShotClips();
    EXPECT_EQ(std::count(shots.begin(), shots.end(), std::string(clips::StuntFail)), 1);
    Input::Reset();
    ASSERT_TRUE(h.click("/Canvas/GameFailedMenu/Box/Restart"));
    EXPECT_EQ(Time::timeScale, 1);
    h.run(0.1);
    EXPECT_TRUE(h.active("/Levels/Level 1"));
    EXPECT_FALSE(h.active("/Canvas/GameFailedMenu"));
    EXPECT_EQ(h.prefs().GetInt(keys::StuntLevels), 0);
}

INSTANTIATE_TEST_SUITE_P(Cars, StuntRunByCar,
                         ::testing::Values(CarCase{"GarageCar1", nullptr, 0, true},
                                           CarCase{"GarageCar5", keys::CarIndex, 4, false},
                                           CarCase{"Camero_3", keys::CamaroSP, 3, false}),
                         [](const ::testing::TestParamInfo<CarCase>& info) { return info.param.car; });

TEST_F(StuntRun, BarrelOnTheCourseFailsTheRun) {
    // The fourth course; its first barrel stands 2.5 to the left, 36 along.
    // Only garage car 1 fails on an obstacle.
    h.prefs().SetInt(keys::StuntLevels, 3);
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    ASSERT_TRUE(h.active("/Levels/Level 4"));
    const bool failed = h.runUntil(
        [&] {
            DriveStraight(-2.5f);
            return Shown(&StuntManager::GameFailedMenu);
        },
        20.0);
    ASSERT_TRUE(failed);
    EXPECT_LT(VehicleController::Current()->transform().position().z, 40);
    EXPECT_EQ(Time::timeScale, 0);
}

}  // namespace
}  // namespace ct
