#pragma once
// The size of the screen (window or headless frame) in pixels.

namespace ct {

struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline bool fullScreen = false;
    // Set by the follow camera's fixed-resolution keys; the window front end
    // applies it.
    static void SetResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
    }
};

}  // namespace ct
