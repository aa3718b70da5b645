/*
 * Builds sounds sample by sample in plain float buffers. A silent buffer takes notes, noise and
 * sweeps, each added to what is already there, so sounds can overlap. None of these steps limits
 * the sum, so scaling to a peak belongs last, after any loop seam has been blended.
 */
#include "platform/render/SynthTools.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"
#include "platform/render/SoundSynth.h"

namespace ct {
namespace {
constexpr float kTwoPi = 2 * kPi;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);
}  // namespace

size_t SynthTools::Frames(float seconds) { return static_cast<size_t>(std::max(0.0f, seconds) * kRate); }

std::vector<float> SynthTools::Silence(float seconds) { return std::vector<float>(Frames(seconds), 0.0f); }

void SynthTools::Note(std::vector<float>& out, const SynthNote& n) {
    const size_t first = Frames(n.start);
    const size_t count = Frames(n.length);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float attack = std::min(1.0f, t / 0.01f);
        // The fade takes the last 50 ms and multiplies with the 10 ms attack, so a note shorter
        // than 60 ms never reaches full level; one of 30 ms starts with its release already at
        // 0.6.
        const float release = std::clamp((n.length - t) / 0.05f, 0.0f, 1.0f);
        const float env = attack * release * std::exp(-t * n.decay);
        const float p = kTwoPi * n.hz * t;
        const float v = std::sin(p) + n.harmonics * 0.5f * std::sin(2 * p) + n.harmonics * 0.25f * std::sin(3 * p);
        out[first + i] += n.level * env * v;
    }
}

void SynthTools::Notes(std::vector<float>& out, const std::vector<SynthNote>& notes) {
    for (const SynthNote& n : notes) Note(out, n);
}

float SynthTools::Noise(uint32_t& seed) {
    // Unsigned overflow wraps, which keeps the sequence repeatable. The top 24 bits then fit a
    // float exactly, so the result can be -1 but stays below 1.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
}

void SynthTools::NoiseBurst(std::vector<float>& out, float start, float length, float level, float decay,
                            float brightness, uint32_t seed) {
    const size_t first = Frames(start);
    const size_t count = Frames(length);
    float low = 0;
    const float keep = std::clamp(brightness, 0.01f, 1.0f);
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += (Noise(seed) - low) * keep;
        const float attack = std::min(1.0f, t / 0.002f);
        const float release = std::clamp((length - t) / 0.02f, 0.0f, 1.0f);
        // A small keep also makes the noise quieter; dividing by its root wins back loudness, and
        // the 0.01 floor keeps the divisor above zero.
        out[first + i] += level * attack * release * std::exp(-t * decay) * low / std::sqrt(keep);
    }
}

void SynthTools::Sweep(std::vector<float>& out, float start, float length, float fromHz, float toHz, float level,
                       float decay) {
    const size_t first = Frames(start);
    const size_t count = Frames(length);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float hz = fromHz + (toHz - fromHz) * (t / std::max(0.001f, length));
        // Summing the phase keeps the wave continuous while the pitch moves; sin(hz * t) with a
        // changing hz would glide past toHz.
        phase += kTwoPi * hz / kRate;
        const float attack = std::min(1.0f, t / 0.003f);
        const float release = std::clamp((length - t) / 0.02f, 0.0f, 1.0f);
        out[first + i] += level * attack * release * std::exp(-t * decay) * static_cast<float>(std::sin(phase));
    }
}

void SynthTools::CloseLoop(std::vector<float>& s, float fadeSeconds) {
    const size_t fade = std::min(Frames(fadeSeconds), s.size() / 2);
    if (fade == 0) return;
    const size_t body = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 this is the sample that followed the last kept one, so the repeat has no jump.
        // The fade is at most half the clip, so the tail being read is never overwritten.
        s[i] = s[i] * w + s[body + i] * (1 - w);
    }
    s.resize(body);
}

void SynthTools::Normalize(std::vector<float>& s, float peak) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    if (top <= 0) return;
    for (float& v : s) v *= peak / top;
}

}  // namespace ct
