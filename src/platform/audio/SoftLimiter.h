#pragma once
// The last stage of the mix: however many voices sound at once, no sample
// leaves it at full scale. The gain drops at once when a peak would pass
// the ceiling and recovers slowly, so a crash over the engine ducks the
// mix for a moment instead of cracking.
#include <cstddef>

namespace ct {

class SoftLimiter {
public:
    static constexpr float kCeiling = 0.89f;  // about -1 dB

    explicit SoftLimiter(int sampleRate = 44100, float releaseSeconds = 0.25f);
    // Interleaved stereo, in place.
    void Process(float* stereo, size_t frames);
    float gain() const { return gain_; }

private:
    float gain_ = 1;
    float release_;  // gain recovered per frame, as a fraction of what is left
};

}  // namespace ct
