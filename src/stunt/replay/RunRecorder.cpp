/*
 * Grows a single ReplayFile over the session: steps, frame times and restarts span every attempt,
 * while the pose track covers just the current one.
 */
#include "stunt/replay/RunRecorder.h"

#include "platform/core/Transform.h"

namespace ct {

RunRecorder::RunRecorder(ReplayFile start) : run_(std::move(start)) { VehicleController::SetStepHook(this); }

RunRecorder::~RunRecorder() {
    if (VehicleController::stepHook() == this) VehicleController::SetStepHook(nullptr);
}

void RunRecorder::OnDriveStep(VehicleController& car, DriveStep& step) {
    if (full()) return;
    run_.steps.push_back(step);
    // The count is tested before it goes up, so an attempt's first step leaves a pose, then every
    // kPoseEvery-th after it.
    if (attemptSteps_++ % ReplayFile::kPoseEvery == 0)
        run_.track.push_back({car.transform().position(), car.transform().rotation()});
}

// A session longer than a replay may be stops growing; its end is not
// saved (a file that long would be refused).
void RunRecorder::Frame(float scaledSeconds) {
    if (run_.frames.size() < ReplayFile::kMaxFrames) run_.frames.push_back(scaledSeconds);
    else full_ = true;
}

bool RunRecorder::full() const { return full_ || run_.steps.size() >= ReplayFile::kMaxSteps; }

void RunRecorder::Restarted() {
    if (run_.frames.empty()) return;
    // Stored as a zero-based frame index, the way RunPlayer::FrameDone counts: a restart after 100
    // frames is kept as 99.
    run_.restarts.push_back(static_cast<uint32_t>(run_.frames.size() - 1));
    run_.track.clear();
    attemptSteps_ = 0;
}

ReplayFile RunRecorder::Snapshot(ReplayFile::Outcome outcome, float seconds, const Pose& end) const {
    ReplayFile run = run_;
    run.outcome = outcome;
    run.seconds = seconds;
    run.end = end;
    return run;
}

}  // namespace ct
