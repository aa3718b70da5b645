#pragma once
// Drives the player's car from a recording: each fixed step's controls
// replace what the keys would give, and the mode controller asks it, frame
// by frame, where the recording restarted at once.
#include <cstddef>

#include "stunt/replay/ReplayFile.h"

namespace ct {

class RunPlayer : public DriveStepHook {
public:
    explicit RunPlayer(const ReplayFile& run);
    ~RunPlayer() override;
    RunPlayer(const RunPlayer&) = delete;
    RunPlayer& operator=(const RunPlayer&) = delete;

    void OnDriveStep(VehicleController& car, DriveStep& step) override;
    bool drives() const override { return true; }
    // Counts one frame's update; true when the recording restarted in it.
    bool FrameDone();
    // No restart of the recording is still to come: this attempt is the
    // one that was timed.
    bool lastAttempt() const { return restart_ == run_.restarts.size(); }
    size_t stepsPlayed() const { return step_; }
    size_t framesPlayed() const { return frame_; }
    const ReplayFile& run() const { return run_; }

private:
    const ReplayFile& run_;
    size_t step_ = 0, frame_ = 0, restart_ = 0;
};

}  // namespace ct
