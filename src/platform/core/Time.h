#pragma once
// Frame time. Game (scaled) time stands still while timeScale is 0; real
// time always runs. The scale is engine state and survives scene loads.
#include <cstdint>

namespace ct {

struct Time {
    static inline float deltaTime = 0;          // scaled, this frame
    static inline float unscaledDeltaTime = 0;  // real, this frame
    static inline double time = 0;              // scaled seconds since start
    static inline double unscaledTime = 0;      // real seconds since start
    static inline float timeScale = 1;
    // Scaled time runs at most this much faster than real time; a larger
    // (or infinite) scale counts as this one, a negative or NaN one as 0.
    static constexpr float maxTimeScale = 100;
    static inline float fixedDeltaTime = 0.02f;
    static inline double fixedTime = 0;  // scaled time of the last fixed step
    // A long frame runs at most this many fixed steps, so a stall never
    // turns into a spiral of catch-up steps.
    static inline int maxFixedStepsPerFrame = 8;
    static inline uint64_t frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = fixedTime = 0;
        timeScale = 1;
        fixedDeltaTime = 0.02f;
        maxFixedStepsPerFrame = 8;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace ct
