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
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "progress/Keys.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {
namespace {

TEST(StuntCourses, EveryCourseCanBeDrivenToItsBay) {
    VehicleSettings::Reset();  // the standard handling, whatever ran before
    for (int level = 0; level < StuntManager::kLevels; ++level) {
        Harness h;
        h.prefs().SetInt(keys::Loaded, 3);
        h.prefs().SetInt(keys::StuntLevels, level);
        ASSERT_TRUE(h.load("StuntMode"));
        h.frame();
        StuntManager* sm = StuntManager::Instance.get();
        ASSERT_NE(sm, nullptr);
        GameObject* course = sm->Levels[level].get();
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
            << course->name() << ": " << (done ? "failed" : "timed out") << " at " << at.x << ", " << at.y << ", "
            << at.z << " after " << Time::time << " s";
        Input::Reset();
        Time::timeScale = 1;
    }
}

}  // namespace
}  // namespace ct
