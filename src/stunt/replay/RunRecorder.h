#pragma once
// Records the drive in progress: set as the player's car's step hook, it
// keeps each fixed step's controls and every fifth step's pose, and the
// mode controller hands it each frame's time and each quick restart.
#include "stunt/replay/ReplayFile.h"

namespace ct {

class RunRecorder : public DriveStepHook {
public:
    // `start`: the start state; what it records is added to it.
    explicit RunRecorder(ReplayFile start);
    ~RunRecorder() override;
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void OnDriveStep(VehicleController& car, DriveStep& step) override;
    void Frame(float scaledSeconds);
    // The player restarted at once in the update of the last frame given.
    void Restarted();
    // The recording up to now, as a run that ended so. Recording goes on:
    // an attempt after a quick restart is played from the scene's start.
    ReplayFile Snapshot(ReplayFile::Outcome outcome, float seconds, const Pose& end) const;
    size_t frames() const { return run_.frames.size(); }
    bool full() const;

private:
    ReplayFile run_;
    size_t attemptSteps_ = 0;
    bool full_ = false;
};

}  // namespace ct
