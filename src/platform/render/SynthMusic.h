#pragma once
// The music loops, one per mood (menu, city, stunt, zombie), and the short
// stings of the game's moments (a checkpoint, a mission won or lost, the
// start lights, a cleared wave, a purchase). Every piece is a table of
// chords or notes; one writer plays them all.
#include <vector>

#include "platform/render/SoundSynth.h"

namespace ct {

class SynthMusic {
public:
    static std::vector<SynthClip> All();
    static std::vector<SynthClip> Moods();
    static std::vector<SynthClip> Stings();
};

}  // namespace ct
