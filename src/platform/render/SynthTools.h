#pragma once
// The building blocks of the game's made-in-code sounds: notes, noise,
// simple filters and the seam that lets a loop repeat without a click.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ct {

struct SynthNote {
    float start = 0, length = 0;  // seconds
    float hz = 440;
    float level = 0.3f;
    float harmonics = 0.5f;  // 0 = pure sine .. 1 = bright
    float decay = 2.2f;      // per second
};

class SynthTools {
public:
    static size_t Frames(float seconds);
    static std::vector<float> Silence(float seconds);
    // A soft-edged note added into `out`, cut at the end of `out`.
    static void Note(std::vector<float>& out, const SynthNote& n);
    static void Notes(std::vector<float>& out, const std::vector<SynthNote>& notes);
    // -1..1, the same sequence for the same seed.
    static float Noise(uint32_t& seed);
    // A burst of noise from `start`, falling off at `decay` per second, its
    // colour from a one-pole low-pass (0..1: how much of the top is kept).
    static void NoiseBurst(std::vector<float>& out, float start, float length, float level, float decay,
                           float brightness, uint32_t seed);
    // A sine whose pitch glides from `fromHz` to `toHz`.
    static void Sweep(std::vector<float>& out, float start, float length, float fromHz, float toHz, float level,
                      float decay);
    // Blends the clip's last `fadeSeconds` into its start and drops them, so
    // the loop's end runs on into its beginning.
    static void CloseLoop(std::vector<float>& samples, float fadeSeconds);
    // Scales so the loudest sample is `peak`.
    static void Normalize(std::vector<float>& samples, float peak);
};

}  // namespace ct
