#pragma once
// Process-wide settings that live outside every scene: the vehicle handling
// preset, a fixed reward clock, the in-memory clipboard... Each one adds its
// way back to the defaults the first time it is changed, and Engine::Reset
// runs them all, so a new run (and every test) starts from the defaults
// whatever the last one left behind. (Engine systems start over when the
// kept-objects scene unloads, which only an engine reset does.)

namespace ct {

class ResetHooks {
public:
    using Hook = void (*)();
    // Adding the same hook again does nothing.
    static void Add(Hook hook);
    // In the order they were added.
    static void RunAll();
};

}  // namespace ct
