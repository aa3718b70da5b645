#pragma once
// Where the player's volume settings meet every sound. A sound belongs to
// a bus: gameplay effects (silent while the game is paused, time scale 0),
// music (lowered while a dialogue or storyboard is on screen), UI sounds
// (heard in the pause menu too), or "owner" for a source whose owner sets
// its volume from the settings itself (the menu's own click source). The
// master volume is applied by the backend, on the whole mix.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/HolderSet.h"

namespace ct {

class SoundMix {
public:
    enum class Bus { Effects, Music, Ui, Owner };
    static constexpr float kDuckedMusic = 0.3f;
    static constexpr float kDuckSeconds = 0.4f;  // to go down or come back up

    // "effects", "music", "ui", "owner"; false for another name.
    static bool BusFromName(const std::string& name, Bus& out);
    static float Gain(Bus bus);
    static bool gameplayPaused();

    // Lowers the music while `holder` is active and enabled: call it from
    // the holder's OnEnable.
    static void Duck(Behaviour& holder);
    static bool ducked();
    // Glides the music towards its ducked or full level (real time).
    static void Step(float realSeconds);
    static void Reset();

private:
    static HolderSet& Holders();
};

}  // namespace ct
