#pragma once
// The size of the screen (window or headless frame) in pixels.

namespace ct {

struct Screen {
    // A headless run's frame; a window replaces it with its own size.
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static inline int width = kDefaultWidth;
    static inline int height = kDefaultHeight;
    static inline bool fullScreen = false;
    // Set by the follow camera's fixed-resolution keys; the window front end
    // applies it.
    static void SetResolution(int w, int h, bool full) {
        width = w;
        height = h;
        fullScreen = full;
    }
    static void Reset() { SetResolution(kDefaultWidth, kDefaultHeight, false); }
};

}  // namespace ct
