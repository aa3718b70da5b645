/*
 * Scales both channels by one shared gain, which keeps the stereo balance; the gain carries over
 * between calls, so consecutive blocks join smoothly.
 */
#include "platform/audio/SoftLimiter.h"

#include <algorithm>
#include <cmath>

namespace ct {

SoftLimiter::SoftLimiter(int sampleRate, float releaseSeconds)
    : release_(1.0f - std::exp(-1.0f / (std::max(1, sampleRate) * std::max(0.001f, releaseSeconds)))) {}

void SoftLimiter::Process(float* stereo, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        float& l = stereo[i * 2];
        float& r = stereo[i * 2 + 1];
        // An infinite peak would pull the gain to 0.
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // A peak of 1.78 sets the gain to 0.5, so it leaves at 0.89.
        if (peak * gain_ > kCeiling) gain_ = kCeiling / peak;
        l *= gain_;
        r *= gain_;
        gain_ += (1.0f - gain_) * release_;
    }
}

}  // namespace ct
