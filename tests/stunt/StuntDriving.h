#pragma once
// The stunt tests' driver: straight down the first stretch of a course
// through the player's own controls.
#include <cmath>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {

// Holds the throttle down and keeps the car on the line x = `lane`,
// heading +z, the way the first stretch of every course runs.
inline void DriveStraight(float lane = 0) {
    VehicleController* car = VehicleController::Current();
    if (!car) return;
    const Transform& t = car->transform();
    float yaw = t.eulerAngles().y;
    if (yaw > 180) yaw -= 360;
    const float steer = Clamp(-0.25f * (t.position().x - lane) - 0.05f * yaw, -1.0f, 1.0f);
    Input::SetAxis("Horizontal", steer);
    Input::SetAxis("Vertical", 1);
}

// Straight on until the level-complete panel shows, then hands off the
// controls; false when it has not shown within `maxSeconds`.
inline bool DriveToTheBay(Harness& h, double maxSeconds = 40.0) {
    const bool done = h.runUntil(
        [&] {
            DriveStraight();
            StuntManager* sm = StuntManager::Instance.get();
            return sm && sm->GameCompleteMenu && sm->GameCompleteMenu->activeInHierarchy();
        },
        maxSeconds);
    Input::Reset();
    return done;
}

}  // namespace ct
