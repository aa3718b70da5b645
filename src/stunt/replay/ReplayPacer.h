#pragma once
// Plays a recording's frames in a window at the pace they were recorded,
// whatever the display's rate: each display frame owes its time times the
// chosen speed, and runs the recorded frames that time covers, each as long
// as it was recorded (several a display frame when fast, none, so the
// picture holds, when slow or paused). Past the recording's end the car
// rolls on in the display's own time.
#include <cstddef>
#include <span>
#include <vector>

#include "platform/core/FramePacer.h"

namespace ct {

class ReplayPacer : public FramePacer {
public:
    // Beyond this many recorded frames in one display frame (a stall), the
    // rest of the time owed is dropped: the replay slows instead of stalling again.
    static constexpr size_t kMostPerDisplayFrame = 32;

    explicit ReplayPacer(std::span<const float> frames) : frames_(frames) {}
    void Plan(float realDelta, std::vector<float>& frames) override;

    void SetSpeed(float speed) { speed_ = speed; }
    void SetPaused(bool paused) { paused_ = paused; }
    // Recorded frames handed out so far.
    size_t next() const { return next_; }

private:
    std::span<const float> frames_;
    size_t next_ = 0;
    double owed_ = 0;  // display time times speed not yet played
    float speed_ = 1;
    bool paused_ = false;
};

}  // namespace ct
