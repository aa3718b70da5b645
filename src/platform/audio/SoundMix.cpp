/*
 * Turns the player's volume settings into a gain per bus. Behaviours that want the music lowered
 * join a holder set; Step slides the shared duck level towards its target while there is a holder,
 * and back to 1 afterwards, and Gain applies it to the music bus alone.
 */
#include "platform/audio/SoundMix.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplaySettings.h"
#include "platform/core/Time.h"

namespace ct {
namespace {
float duckLevel = 1;
}

// An unknown name leaves `out` untouched, so the caller's default stands.
bool SoundMix::BusFromName(const std::string& name, Bus& out) {
    static const std::pair<const char*, Bus> names[] = {
        {"effects", Bus::Effects}, {"music", Bus::Music}, {"ui", Bus::Ui}, {"owner", Bus::Owner}};
    for (auto& [n, b] : names)
        if (name == n) {
            out = b;
            return true;
        }
    return false;
}

// Written as a negation so that a NaN time scale also counts as paused.
bool SoundMix::gameplayPaused() { return !(Time::timeScale > 0); }

float SoundMix::Gain(Bus bus) {
    switch (bus) {
        // Pausing silences effects, while interface sounds share the same setting but stay
        // audible.
        case Bus::Effects: return gameplayPaused() ? 0.0f : DisplaySettings::effectsVolume();
        case Bus::Music: return DisplaySettings::musicVolume() * duckLevel;
        case Bus::Ui: return DisplaySettings::effectsVolume();
        case Bus::Owner: return 1.0f;
    }
    return 1.0f;
}

HolderSet& SoundMix::Holders() {
    static HolderSet holders;
    return holders;
}

void SoundMix::Duck(Behaviour& holder) { Holders().Join(holder); }

bool SoundMix::ducked() { return Holders().Holding() != nullptr; }

void SoundMix::Step(float realSeconds) {
    const float target = ducked() ? kDuckedMusic : 1.0f;
    const float step = std::max(0.0f, realSeconds) / kDuckSeconds;
    // min and max stop the level exactly on the target, so it cannot overshoot after a long frame.
    duckLevel = duckLevel < target ? std::min(target, duckLevel + step) : std::max(target, duckLevel - step);
}

void SoundMix::Reset() {
    Holders().Clear();
    duckLevel = 1;
}

}  // namespace ct
