#pragma once
// Drives the current player car along a stunt course with the keyboard
// controls: it follows the line through the course's road pieces in the
// order they were laid, weaves past the standing obstacles, times its run
// past the sweeping bars, slows for corners and keeps its speed up for jumps.
// It reads the course as a player sees it and moves nothing out of its way.
#include "app/CourseLine.h"
#include "app/LanePlan.h"
#include "app/SweeperWatch.h"

namespace ct {

class VehicleController;

class CoursePilot {
public:
    explicit CoursePilot(GameObject& course);
    // Sets the "Horizontal" and "Vertical" axes for this frame.
    void Step();

private:
    void Plan(const VehicleController& car);
    float Want(float along, float speed) const;

    Ref<GameObject> course_;
    CourseLine line_;
    LanePlan lanes_;
    SweeperWatch sweepers_;
    bool planned_ = false;
    size_t segment_ = 0;
};

}  // namespace ct
