#pragma once
// The names of the sounds the window makes at start (SoundSynth), spelled
// once for it and for the game that plays them.
namespace ct::clips {

// Interface.
inline constexpr char Click[] = "click";
inline constexpr char Tick[] = "tick";
inline constexpr char Reward[] = "reward";
inline constexpr char Purchase[] = "purchase";
// Vehicles.
inline constexpr char Engine[] = "engine";
inline constexpr char HeavyEngine[] = "engine_heavy";
inline constexpr char Tyres[] = "tyres";
inline constexpr char Skid[] = "skid";
inline constexpr char Crash[] = "crash";
inline constexpr char Thump[] = "thump";
inline constexpr char Cough[] = "cough";
inline constexpr char Siren[] = "siren";
// Moments of play.
inline constexpr char Pickup[] = "pickup";
inline constexpr char Coin[] = "coin";
inline constexpr char Checkpoint[] = "checkpoint";
inline constexpr char MissionAccept[] = "mission_accept";
inline constexpr char MissionComplete[] = "mission_complete";
inline constexpr char MissionFail[] = "mission_fail";
inline constexpr char Go[] = "go";
inline constexpr char StuntComplete[] = "stunt_complete";
inline constexpr char StuntFail[] = "stunt_fail";
inline constexpr char LowFuel[] = "low_fuel";
inline constexpr char WaveCleared[] = "wave_cleared";
// The zombie yard.
inline constexpr char Gunshot[] = "gunshot";
inline constexpr char BulletHit[] = "bullet_hit";
inline constexpr char ZombieMoan[] = "zombie_moan";
inline constexpr char ZombieHit[] = "zombie_hit";
// Music, one loop per mood.
inline constexpr char MenuMusic[] = "music";
inline constexpr char CityMusic[] = "music_city";
inline constexpr char StuntMusic[] = "music_stunt";
inline constexpr char ZombieMusic[] = "music_zombie";

}  // namespace ct::clips
