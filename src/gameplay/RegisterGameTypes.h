#pragma once
// The game's component types, registered once at start by the app and the
// test main, after the engine's.

namespace ct {

void RegisterGameTypes();

}  // namespace ct
