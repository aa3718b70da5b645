#pragma once
// The game's sounds, made at start instead of loaded from files: UI clicks
// and ticks, engines (their pitch follows the revs), tyres, crashes, guns,
// zombies, sirens, and (SynthMusic) the music loops and the short stings.
// Loops end where they begin, so they repeat without a click. A clip's
// priority says who keeps a voice when too many sound at once: 3 music and
// UI, 2 engines, sirens and stings, 1 tyres and crashes, 0 shots and moans.
#include <cstdint>
#include <string>
#include <vector>

namespace ct {

struct SynthClip {
    std::string name;
    bool loop = false;
    std::vector<float> samples;  // mono, -1..1, at SoundSynth::kRate
    int priority = 1;
    float seconds() const;
};

class SoundSynth {
public:
    static constexpr int kRate = 44100;
    // The engine loops' fundamentals: a voice at pitch p sounds at p times this.
    static constexpr float kEngineHz = 50;
    static constexpr float kHeavyEngineHz = 34;

    // Every clip; the hits (crashes, shots, the typewriter's tick) and the
    // tyre loops are rows of tables, the rest made one by one.
    static std::vector<SynthClip> All();
    static SynthClip Click();
    static SynthClip Pickup();
    static SynthClip Engine();
    static SynthClip HeavyEngine();
    static SynthClip Cough();
    static SynthClip Siren();
    static SynthClip ZombieMoan();
};

}  // namespace ct
