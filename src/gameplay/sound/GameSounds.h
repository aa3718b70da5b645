#pragma once
// The game's sounds played from code: its moments (a coin, a checkpoint, a
// mission won), on the effects bus so the pause silences them, or on the UI
// bus (the menus' sounds, heard in the pause menu too). Install wires what
// every scene shares: the music of each scene, and the click of every
// button.
#include "platform/core/Math.h"

namespace ct {

class GameSounds {
public:
    static void Install();
    // Heard at the listener, as the player's own car and the HUD are.
    static void Play(const char* clip, float volume = 1);
    // Heard from a point in the world: quieter and to one side far away.
    static void PlayAt(const char* clip, Vec3 where, float volume = 1, float range = 80);
    static void PlayUi(const char* clip, float volume = 1);
};

}  // namespace ct
