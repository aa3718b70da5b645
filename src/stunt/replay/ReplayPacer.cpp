/*
 * Unplayed time is carried from call to call, so recorded frames come out whole and in order
 * however the display slices its time.
 */
#include "stunt/replay/ReplayPacer.h"

namespace ct {

void ReplayPacer::Plan(float realDelta, std::vector<float>& frames) {
    if (paused_ || !(realDelta > 0)) return;
    const double due = static_cast<double>(realDelta) * speed_;
    if (next_ >= frames_.size()) {
        frames.push_back(static_cast<float>(due));
        return;
    }
    owed_ += due;
    const size_t before = frames.size();
    // With 0.05 s owed and frames of 0.02 s, two go out and about 0.01 s waits for the next call.
    while (next_ < frames_.size() && frames.size() - before < kMostPerDisplayFrame && owed_ >= frames_[next_]) {
        owed_ -= frames_[next_];
        frames.push_back(frames_[next_++]);
    }
    if (frames.size() - before == kMostPerDisplayFrame) owed_ = 0;
}

}  // namespace ct
