#pragma once
// The window front end: an SDL2 window with an OpenGL 3.3 core view of the
// scene, the game's UI drawn through ImGui, SDL2_mixer sound, and keyboard,
// mouse and game-controller input. The app loads the first scene and then
// hands over to RunWindow, which runs frames until the game quits or the
// window is closed.
//
// Keys of its own: F11 fullscreen, F12 screenshot (PNG in the data
// directory), F3 frame-time overlay.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.h"

namespace ct {

class WindowFrame;

struct WindowOptions {
    // Home of F12 screenshots, and of the settings file (window.json) unless
    // the paths below name another.
    std::filesystem::path dataDir;
    // Where window.json is read, and where a change is written.
    std::optional<std::filesystem::path> settingsRead, settingsWrite;
    // Take one screenshot after this many seconds, save it, and exit.
    std::optional<std::string> screenshot;
    double screenshotAfter = 3.0;
    // Exit after this many seconds of frames.
    std::optional<double> seconds;
    // Runs before each engine frame with its time step (autopilot, scripts).
    std::function<void(float)> perFrame;
    // Runs after each frame is drawn, before it is shown; false ends the run.
    std::function<bool(WindowFrame&)> afterFrame;
    // Override the settings file (tests, the timing script).
    std::optional<int> width, height;
    std::optional<bool> vsync;
    // The command line's display for this run only (DisplaySettings::Mode,
    // a size): window.json keeps its own unless the player changes it.
    std::optional<int> runDisplayMode;
    std::optional<int> runWidth, runHeight;
    std::optional<std::string> runLanguage;  // --lang: shown this run, the saved choice kept
    // A fixed step instead of the real frame time (tests); 0 = real time.
    float fixedDelta = 0;
    // Writes the frame-time summary (JSON) here at exit. The environment
    // variable CT_FRAME_STATS names a file too, for the timing script.
    std::optional<std::filesystem::path> frameStatsFile;
    // Write the settings back (window.json) as they change and at exit.
    bool saveSettings = true;
};

// 0 when the run ended normally; 1 when no window or GL context could be
// made (logged), or a requested screenshot could not be saved.
int RunWindow(const WindowOptions& options);

}  // namespace ct
