#pragma once
// Where the 3D view is drawn when the graphics quality asks for fewer
// pixels than the window has: an offscreen colour and depth target at a
// share of the window's size, stretched onto the window (filtered) before
// the UI is drawn at the window's own size, so text and buttons stay sharp.
// A software renderer's cost is mostly per pixel, so half the size a side
// is about a quarter of the 3D view's cost.
namespace ct {

class ScaledTarget {
public:
    // The share of the window's size a side the 3D view is drawn at, by
    // DisplaySettings::Quality; out of range reads as 1 (full size).
    static float ScaleFor(int quality);
    // The 3D view's size for a window `full` pixels a side (at least 1).
    static int Scaled(int full, float scale);

    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds a target `width` x `height` (made or remade as needed) and sets
    // its viewport; false (the window's own framebuffer bound) when GL
    // refuses one, and the view is then drawn at full size.
    bool Begin(int width, int height);
    // Stretches what was drawn onto the window's framebuffer, `windowW` x
    // `windowH`, and leaves that bound.
    void Finish(int windowW, int windowH) const;

private:
    void Release();
    unsigned fbo_ = 0, color_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;  // GL refused a target of this size: not tried again
};

}  // namespace ct
