#pragma once
// What a per-frame hook of the window front end can do once a frame is
// drawn (tests, tools): read the pixels, save them, and queue real window
// events for the next frame, which go through the same input mapping as a
// player's mouse and keys.
#include <filesystem>
#include <string>

#include "platform/core/Math.h"
#include "platform/input/Input.h"
#include "platform/render/Screenshot.h"

namespace ct {

class FrameStats;

class WindowFrame {
public:
    WindowFrame(int width, int height, int frame, double time, const FrameStats& stats)
        : width_(width), height_(height), frame_(frame), time_(time), stats_(stats) {}

    int width() const { return width_; }
    int height() const { return height_; }
    int frame() const { return frame_; }
    double time() const { return time_; }  // seconds of frame time since the window opened
    const FrameStats& stats() const { return stats_; }

    Pixels Capture() const;
    bool Save(const std::filesystem::path& file, std::string& error) const;

    // Queued as SDL events in window pixels.
    static void PushMouseMove(Vec2 screen);
    static void PushMouseButton(Vec2 screen, bool down);
    static void PushKey(Key key, bool down);
    // A game-controller axis or button by SDL's name ("leftx",
    // "righttrigger", "a", "b"); axes take -1..1, buttons 0 or 1. False
    // for an unknown name.
    static bool PushGamepad(const std::string& name, float value);

private:
    int width_, height_, frame_;
    double time_;
    const FrameStats& stats_;
};

}  // namespace ct
