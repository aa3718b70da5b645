#pragma once
// The game's sounds, made at start instead of loaded from files: the menu
// click, the pickup chime, the engine loop (its pitch follows the car) and
// the music loop. Loops end where they begin, so they repeat without a
// click.
#include <cstdint>
#include <string>
#include <vector>

namespace ct {

struct SynthClip {
    std::string name;
    bool loop = false;
    std::vector<float> samples;  // mono, -1..1, at SoundSynth::kRate
    float seconds() const;
};

class SoundSynth {
public:
    static constexpr int kRate = 44100;
    static std::vector<SynthClip> All();
    static SynthClip Click();
    static SynthClip Pickup();
    static SynthClip Engine();
    static SynthClip Music();
};

}  // namespace ct
