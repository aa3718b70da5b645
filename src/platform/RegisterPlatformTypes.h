#pragma once
// The engine's own component types and its input, registered once at start
// by the app and the test main, before any scene loads.

namespace ct {

void RegisterPlatformTypes();

}  // namespace ct
