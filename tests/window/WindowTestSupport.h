#pragma once
// Helpers for tests that run the real window under Xvfb: where screenshots
// go, and colour checks on captured pixels.
#include <filesystem>
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Screenshot.h"
#include "platform/render/WindowFrontEnd.h"

namespace ct::windowtest {

// Screenshots of the window tests, kept for a person to look at
// ($CT_SCREENSHOT_DIR, else a folder in the temp directory).
std::filesystem::path ShotDir();
std::filesystem::path FixturesDir();
bool Near(Color a, Color b, float tolerance = 0.03f);
// Pixels inside `r` (screen pixels) for which `pred` holds.
int Count(const Pixels& p, Rect r, const std::function<bool(Color)>& pred);
// Every sampled point of a grid inside `r` (shrunk by `inset` pixels) has `c`.
bool Covers(const Pixels& p, Rect r, Color c, float inset = 12);
Color Hex(const char* rrggbb);
// The screen rect of the UI object at `path` (empty when there is none).
Rect RectOf(const std::string& path);
// A 1280x720 window on fixed 1/60 s frames that saves no settings, its
// settings home in `dataDir`.
WindowOptions FixedWindow(const std::filesystem::path& dataDir);

}  // namespace ct::windowtest
