// Every course of the real stunt scene can be driven to its parking bay:
// the stunt pilot follows the road pieces in order, slowing for corners and
// taking the jumps at their speed. The obstacles are taken off for this (the
// autoplay of all ten with them is tested on the program itself), so what is
// tested is the road: the ramps carry the car over the gaps and the bridges
// are wide enough.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/CoursePilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {
namespace {

// One course a run, each in a fresh harness: the stored level picks it.
class StuntCourses : public ::testing::TestWithParam<int> {
protected:
    Harness h;
};

TEST_P(StuntCourses, CanBeDrivenToItsBay) {
    const int level = GetParam();
    h.prefs().SetInt(keys::Loaded, 3);
    h.prefs().SetInt(keys::StuntLevels, level);
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    StuntManager* sm = StuntManager::Instance.get();
    ASSERT_NE(sm, nullptr);
    ASSERT_LT(static_cast<size_t>(level), sm->Levels.size());
    GameObject* course = sm->Levels[static_cast<size_t>(level)].get();
    ASSERT_TRUE(course && course->activeInHierarchy());
    for (GameObject* hurdle : Engine::Get().FindAllWithTag("Hurdle")) hurdle->SetActive(false);
    CoursePilot pilot(*course);
    const bool done = h.runUntil(
        [&] {
            pilot.Step();
            return sm->GameCompleteMenu->activeInHierarchy() || sm->GameFailedMenu->activeInHierarchy();
        },
        90.0);
    const Vec3 at = VehicleController::Current()->transform().position();
    EXPECT_TRUE(done && sm->GameCompleteMenu->activeInHierarchy())
        << course->name() << ": " << (done ? "failed" : "timed out") << " at " << at.x << ", " << at.y << ", " << at.z
        << " after " << Time::time << " s";
}

INSTANTIATE_TEST_SUITE_P(EveryCourse, StuntCourses, ::testing::Range(0, StuntManager::kLevels));

}  // namespace
}  // namespace ct
