#pragma once
// The command line: picks the front end (window, headless) or a tool.

namespace ct {

int RunApp(int argc, char** argv);

// Every layer's component types and engine systems, once, before anything
// loads: the engine's, then the game's. False (with each fault on stderr)
// when a name, field or method was taken twice.
bool RegisterAllTypes();

}  // namespace ct
