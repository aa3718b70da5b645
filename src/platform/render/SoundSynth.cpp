#include "platform/render/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Math.h"

namespace ct {
namespace {

constexpr float kTwoPi = 2 * kPi;

float Frames(float seconds) { return seconds * SoundSynth::kRate; }

std::vector<float> Silence(float seconds) { return std::vector<float>(static_cast<size_t>(Frames(seconds)), 0.0f); }

// A soft-edged note added into `out` at `start` seconds.
void Note(std::vector<float>& out, float start, float length, float hz, float level, float harmonics) {
    auto first = static_cast<size_t>(Frames(start));
    auto count = static_cast<size_t>(Frames(length));
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        float t = static_cast<float>(i) / SoundSynth::kRate;
        float attack = std::min(1.0f, t / 0.01f);
        float release = std::min(1.0f, (length - t) / 0.05f);
        float env = attack * std::max(0.0f, release) * std::exp(-t * 2.2f);
        float p = kTwoPi * hz * t;
        float v = std::sin(p) + harmonics * 0.5f * std::sin(2 * p) + harmonics * 0.25f * std::sin(3 * p);
        out[first + i] += level * env * v;
    }
}

uint32_t Step(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s;
}

}  // namespace

float SynthClip::seconds() const { return static_cast<float>(samples.size()) / SoundSynth::kRate; }

SynthClip SoundSynth::Click() {
    SynthClip c{"click", false, Silence(0.06f)};
    uint32_t seed = 7;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float noise = static_cast<float>(Step(seed) >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        c.samples[i] = std::exp(-t * 90) * (0.6f * std::sin(kTwoPi * 1700 * t) + 0.25f * noise);
    }
    return c;
}

SynthClip SoundSynth::Pickup() {
    SynthClip c{"pickup", false, Silence(0.42f)};
    Note(c.samples, 0.0f, 0.16f, 880, 0.45f, 0.6f);
    Note(c.samples, 0.09f, 0.33f, 1318.5f, 0.45f, 0.6f);
    return c;
}

SynthClip SoundSynth::Engine() {
    // One second of a low idle: whole-hertz partials, so the loop closes.
    SynthClip c{"engine", true, Silence(1.0f)};
    const float partials[][2] = {{50, 0.5f}, {100, 0.3f}, {150, 0.18f}, {200, 0.1f}, {25, 0.2f}, {300, 0.05f}};
    for (size_t i = 0; i < c.samples.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        float v = 0;
        // Firing pulses: the level throbs 25 times a second.
        float throb = 0.75f + 0.25f * std::sin(kTwoPi * 25 * t);
        for (auto& [hz, level] : partials) v += level * std::sin(kTwoPi * hz * t);
        c.samples[i] = 0.5f * throb * v;
    }
    return c;
}

SynthClip SoundSynth::Music() {
    // Eight seconds at 120 beats a minute: four bars of I - V - vi - IV,
    // a bass note per beat and an arpeggio in eighths.
    SynthClip c{"music", true, Silence(8.0f)};
    const float chords[4][3] = {
        {261.63f, 329.63f, 392.0f}, {196.0f, 246.94f, 293.66f}, {220.0f, 261.63f, 329.63f}, {174.61f, 220.0f, 261.63f}};
    for (int bar = 0; bar < 4; ++bar) {
        for (int beat = 0; beat < 4; ++beat) {
            float t = bar * 2.0f + beat * 0.5f;
            Note(c.samples, t, 0.45f, chords[bar][0] / 2, 0.28f, 0.8f);
            for (int e = 0; e < 2; ++e) {
                int k = (beat * 2 + e) % 3;
                Note(c.samples, t + e * 0.25f, 0.22f, chords[bar][k] * 2, 0.12f, 0.3f);
            }
        }
    }
    return c;
}

std::vector<SynthClip> SoundSynth::All() { return {Click(), Pickup(), Engine(), Music()}; }

}  // namespace ct
