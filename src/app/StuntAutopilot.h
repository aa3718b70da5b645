#pragma once
// Plays stunt levels by itself: drives the shown course with the keyboard
// controls (no obstacle is moved out of its way), and when the complete
// panel shows, presses its Next button like a player. Stops after the
// number of levels it was asked for, or when a run fails.
#include <iosfwd>
#include <memory>

#include "app/Autopilot.h"
#include "app/CoursePilot.h"
#include "platform/core/Ref.h"

namespace ct {

class StuntManager;

class StuntAutopilot : public Autopilot {
public:
    explicit StuntAutopilot(int levels = 1) : levels_(levels) {}
    void Step(float frameSeconds, std::ostream& out) override;
    std::string goal() const override { return "stunt run"; }
    std::string progress() const override;

private:
    void Finish(int code, std::ostream& out, const char* why);
    int levels_;
    int done_ = 0;
    Ref<StuntManager> manager_;
    std::unique_ptr<CoursePilot> pilot_;
    int level_ = -1;
    double runTime_ = 0;
    bool pressedNext_ = false;
    Ref<StuntManager> nextFrom_;  // the controller whose Next was pressed
};

}  // namespace ct
