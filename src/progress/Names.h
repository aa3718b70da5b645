#pragma once
// Every scene of the scene index and every object tag the game's code looks
// for, spelled once. They must match assets/scenes/index.json and the tags
// the scene files give their objects; the tags of the mission places are
// the trade flags' keys (progress/Keys.h).
#include "platform/core/Tags.h"

namespace ct::scenes {

inline constexpr char Splash[] = "Splash";
inline constexpr char MainMenu[] = "MainMenu";
inline constexpr char City[] = "3- DirorEzed";
inline constexpr char StuntMode[] = "StuntMode";
inline constexpr char ZombieMode[] = "ZombieMode";
inline constexpr char Tutorial[] = "Tutorial";

}  // namespace ct::scenes

namespace ct::tags {

// Goals and obstacles of the drives.
inline constexpr char Parking[] = "Parking";
inline constexpr char Checkpoint[] = "Checkpoint";
inline constexpr char Hurdle[] = "Hurdle";
// The zombie yard: the wave check counts the enemies; a zombie is hit by bullets.
inline constexpr char Enemy[] = "Enemy";
inline constexpr char Bullet[] = "Bullet";
// What the direction arrow points at, and the wall of the zombie zone.
inline constexpr char Directions[] = "Directions";
inline constexpr char ZoneWall[] = "ZoneWall";
// The city's own life: cars of the traffic and people on the pavements. They
// never count as the player.
inline constexpr char Traffic[] = "Traffic";
inline constexpr char Pedestrian[] = "Pedestrian";

}  // namespace ct::tags
