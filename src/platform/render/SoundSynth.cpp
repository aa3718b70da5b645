#include "platform/render/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/ClipNames.h"
#include "platform/core/Math.h"
#include "platform/render/SynthMusic.h"
#include "platform/render/SynthTools.h"

namespace ct {
namespace {

constexpr float kTwoPi = 2 * kPi;
using T = SynthTools;

float At(size_t i) { return static_cast<float>(i) / SoundSynth::kRate; }

// One second of an engine at `hz`: whole-hertz harmonics falling off with
// `falloff`, so the loop closes and the fundamental is what the ear (and a
// pitch tracker) follows; a little roughness keeps it from sounding like an
// organ.
SynthClip EngineLoop(const char* name, float hz, float falloff, float rough, uint32_t seed) {
    SynthClip c{name, true, T::Silence(1.05f), 2};
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(i);
        float v = 0, level = 1;
        for (int k = 1; k <= 8; ++k, level *= falloff) v += level * std::sin(kTwoPi * hz * static_cast<float>(k) * t);
        c.samples[i] = v + rough * T::Noise(seed) * (0.6f + 0.4f * std::sin(kTwoPi * hz * t));
    }
    T::CloseLoop(c.samples, 0.05f);
    T::Normalize(c.samples, 0.8f);
    return c;
}

// A hit: a falling thud under a burst of noise, and for some a ring.
struct Hit {
    const char* name;
    float seconds;
    int priority;
    float thudSeconds, thudFromHz, thudToHz, thudLevel, thudDecay;
    float noiseSeconds, noiseLevel, noiseDecay, brightness;
    uint32_t seed;
    float peak;  // 0: as made
    std::vector<SynthNote> ring;
};

std::vector<Hit> Hits() {
    return {
        // The typewriter's letter: a click far quieter and shorter than a button's.
        {clips::Tick, 0.025f, 3, 0.02f, 2600, 2200, 0.1f, 200, 0.025f, 0.18f, 260, 0.6f, 11, 0, {}},
        // Bent metal rings for a moment.
        {clips::Crash,
         0.7f,
         1,
         0.3f,
         110,
         40,
         0.7f,
         9,
         0.7f,
         0.6f,
         7,
         0.5f,
         29,
         0.9f,
         {{0.01f, 0.4f, 523, 0.08f, 1, 9}, {0.02f, 0.35f, 787, 0.06f, 1, 11}}},
        {clips::Thump, 0.3f, 1, 0.3f, 140, 45, 0.8f, 14, 0.08f, 0.25f, 40, 0.2f, 31, 0.85f, {}},
        {clips::Gunshot, 0.35f, 0, 0.2f, 180, 50, 0.6f, 20, 0.35f, 0.8f, 18, 0.9f, 41, 0.8f, {}},
        {clips::BulletHit, 0.09f, 0, 0.06f, 900, 400, 0.2f, 40, 0.09f, 0.5f, 45, 0.45f, 43, 0, {}},
        {clips::ZombieHit, 0.25f, 1, 0.2f, 95, 55, 0.6f, 16, 0.25f, 0.5f, 14, 0.12f, 47, 0.8f, {}},
    };
}

SynthClip Write(const Hit& h) {
    SynthClip c{h.name, false, T::Silence(h.seconds), h.priority};
    T::Sweep(c.samples, 0, h.thudSeconds, h.thudFromHz, h.thudToHz, h.thudLevel, h.thudDecay);
    T::NoiseBurst(c.samples, 0, h.noiseSeconds, h.noiseLevel, h.noiseDecay, h.brightness, h.seed);
    T::Notes(c.samples, h.ring);
    if (h.peak > 0) T::Normalize(c.samples, h.peak);
    return c;
}

// A rubbing loop: noise through a low-pass (how much of the top it keeps),
// with a wavering tone over it for a squeal.
struct Rub {
    const char* name;
    float keep, noiseLevel, toneHz, toneLevel;
    uint32_t seed;
};

constexpr Rub kRubs[] = {
    {clips::Tyres, 0.35f, 0.35f, 1150, 0.45f, 17},  // rubber squeal
    {clips::Skid, 0.08f, 1, 0, 0, 23},              // locked rear wheels scrubbing
};

SynthClip Write(const Rub& r) {
    SynthClip c{r.name, true, T::Silence(1.1f), 1};
    uint32_t seed = r.seed;
    float low = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(i);
        low += (T::Noise(seed) - low) * r.keep;
        const float wobble = r.toneHz + 60 * std::sin(kTwoPi * 6 * t);
        c.samples[i] = r.toneLevel * std::sin(kTwoPi * wobble * t) + r.noiseLevel * low;
    }
    T::CloseLoop(c.samples, 0.1f);
    T::Normalize(c.samples, 0.6f);
    return c;
}

}  // namespace

float SynthClip::seconds() const { return static_cast<float>(samples.size()) / SoundSynth::kRate; }

SynthClip SoundSynth::Click() {
    SynthClip c{clips::Click, false, T::Silence(0.06f), 3};
    uint32_t seed = 7;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(i);
        c.samples[i] = std::exp(-t * 90) * (0.6f * std::sin(kTwoPi * 1700 * t) + 0.25f * T::Noise(seed));
    }
    return c;
}

SynthClip SoundSynth::Pickup() {
    SynthClip c{clips::Pickup, false, T::Silence(0.42f), 2};
    T::Notes(c.samples, {{0.0f, 0.16f, 880, 0.45f, 0.6f}, {0.09f, 0.33f, 1318.5f, 0.45f, 0.6f}});
    return c;
}

SynthClip SoundSynth::Engine() { return EngineLoop(clips::Engine, kEngineHz, 0.62f, 0.06f, 3); }

SynthClip SoundSynth::HeavyEngine() {
    // Trucks, buses, the ambulance and the fire engine: lower and rougher.
    return EngineLoop(clips::HeavyEngine, kHeavyEngineHz, 0.72f, 0.12f, 5);
}

SynthClip SoundSynth::Cough() {
    // The tank runs dry: the engine catches three times, weaker and lower
    // each time, and stops.
    SynthClip c{clips::Cough, false, T::Silence(1.4f), 2};
    const float starts[] = {0.0f, 0.38f, 0.8f};
    for (int k = 0; k < 3; ++k) {
        const float level = 0.7f - 0.18f * static_cast<float>(k);
        const float hz = kEngineHz * (1.3f - 0.2f * static_cast<float>(k));
        T::Sweep(c.samples, starts[k], 0.28f, hz, hz * 0.7f, level, 6);
        T::Sweep(c.samples, starts[k], 0.28f, hz * 2, hz * 1.4f, level * 0.4f, 8);
        T::NoiseBurst(c.samples, starts[k], 0.12f, level * 0.5f, 25, 0.3f, 37u + static_cast<uint32_t>(k));
    }
    T::Normalize(c.samples, 0.8f);
    return c;
}

SynthClip SoundSynth::Siren() {
    // Two seconds of wail, up and back down: 1900 whole cycles, so the
    // loop has no seam.
    SynthClip c{clips::Siren, true, T::Silence(2.0f), 2};
    double phase = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(i);
        const float sweep = 0.5f - 0.5f * std::cos(kTwoPi * t / 2.0f);
        const float hz = 650 + 600 * sweep;
        phase += kTwoPi * hz / kRate;
        if (phase > kTwoPi) phase -= kTwoPi;
        const auto p = static_cast<float>(phase);
        c.samples[i] = 0.5f * std::sin(p) + 0.18f * std::sin(2 * p) + 0.08f * std::sin(3 * p);
    }
    return c;
}

SynthClip SoundSynth::ZombieMoan() {
    // A low voice sliding down, its buzz shaped by one vowel-like bump.
    SynthClip c{clips::ZombieMoan, false, T::Silence(1.3f), 0};
    double phase = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const float t = At(i);
        const float hz = 120 - 35 * t / 1.3f + 3 * std::sin(kTwoPi * 5 * t);
        phase += kTwoPi * hz / kRate;
        float v = 0;
        for (int k = 1; k <= 10; ++k) {
            const float f = hz * static_cast<float>(k);
            const float vowel = std::exp(-std::pow((f - 550) / 300, 2.0f));
            v += (0.25f + vowel) / static_cast<float>(k) * std::sin(static_cast<float>(phase) * static_cast<float>(k));
        }
        const float env = std::min(1.0f, t / 0.15f) * std::clamp((1.3f - t) / 0.3f, 0.0f, 1.0f);
        c.samples[i] = v * env;
    }
    T::Normalize(c.samples, 0.6f);
    return c;
}

std::vector<SynthClip> SoundSynth::All() {
    std::vector<SynthClip> all = {Click(), Pickup(), Engine(), HeavyEngine(), Cough(), Siren(), ZombieMoan()};
    for (const Hit& h : Hits()) all.push_back(Write(h));
    for (const Rub& r : kRubs) all.push_back(Write(r));
    for (SynthClip& c : SynthMusic::All()) all.push_back(std::move(c));
    return all;
}

}  // namespace ct
