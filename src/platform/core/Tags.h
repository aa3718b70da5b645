#pragma once
// The tags the engine itself gives a meaning to: every object starts
// untagged, the main camera is found by its tag, and so is the car the
// vehicle package drives. The game's own tags are in progress/Names.h.
namespace ct::tags {

inline constexpr char Untagged[] = "Untagged";
inline constexpr char MainCamera[] = "MainCamera";
inline constexpr char Player[] = "Player";

}  // namespace ct::tags
