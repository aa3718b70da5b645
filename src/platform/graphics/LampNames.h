#pragma once
// The names of the lamp materials a vehicle body's renderer carries: the
// renderer draws a body's lamps in them, and the vehicle's lights switch
// them on and off.
namespace ct::lamps {

inline constexpr const char* kHead = "HeadLight";
inline constexpr const char* kTail = "TailLight";
inline constexpr const char* kReverse = "ReverseLight";

}  // namespace ct::lamps
