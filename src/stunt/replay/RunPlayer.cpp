/*
 * Holds the vehicle step hook for its lifetime and moves separate cursors through the recording's
 * steps, frames and restarts.
 */
#include "stunt/replay/RunPlayer.h"

namespace ct {

// Only a reference is kept, so the run must outlive this player.
RunPlayer::RunPlayer(const ReplayFile& run) : run_(run) { VehicleController::SetStepHook(this); }

RunPlayer::~RunPlayer() {
    if (VehicleController::stepHook() == this) VehicleController::SetStepHook(nullptr);
}

// Past the recording's end the car gets no throttle: it rolls out.
void RunPlayer::OnDriveStep(VehicleController&, DriveStep& step) {
    if (step_ < run_.steps.size()) step = run_.steps[step_];
    else step = {.sensitivity = run_.steps.empty() ? 1.0f : run_.steps.back().sensitivity};
    ++step_;
}

bool RunPlayer::FrameDone() {
    const size_t frame = frame_++;
    bool restart = false;
    // The cursor relies on restarts being in ascending frame order; several noted for one frame
    // count as one.
    while (restart_ < run_.restarts.size() && run_.restarts[restart_] == frame) {
        restart = true;
        ++restart_;
    }
    return restart;
}

}  // namespace ct
