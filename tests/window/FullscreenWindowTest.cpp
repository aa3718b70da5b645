// The display and the controls through the real window: F11 under a bare
// X server (no window manager) follows the window into fullscreen and back
// without drawing a frame larger than it, and rebound keys and pad buttons
// reach the game as their actions, and the command line's display holds
// for one run.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "WindowTestSupport.h"
#include "platform/core/DisplaySettings.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/render/WindowSettings.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

TEST(FullscreenWindow, F11TwiceRestoresTheWindowAndTheFrameFitsIt) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    WindowOptions o = TestWindow(h.dataDir());
    o.width = 960;
    o.height = 540;
    int oversize = 0;
    int fullW = 0, fullH = 0, backW = 0, backH = 0;
    o.afterFrame = [&](WindowFrame& f) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &ww, &wh);
        if (f.width() > ww || f.height() > wh) {
            ADD_FAILURE() << "frame " << f.frame() << ": " << f.width() << "x" << f.height() << " in a " << ww << "x"
                          << wh << " window";
            ++oversize;
        }
        if (f.frame() == 2 || f.frame() == 30) {
            WindowFrame::PushKey(Key::F11, true);
            WindowFrame::PushKey(Key::F11, false);
        }
        if (f.frame() == 29) fullW = f.width(), fullH = f.height();
        if (f.frame() == 60) {
            backW = f.width(), backH = f.height();
            return false;
        }
        return oversize < 3;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_EQ(oversize, 0);
    EXPECT_EQ(fullW, 1280);
    EXPECT_EQ(fullH, 720);
    EXPECT_EQ(backW, 960);
    EXPECT_EQ(backH, 540);
}

// --windowed --resolution 800x600 over a file that says borderless at
// 1024 x 768: this run is an 800 x 600 window, and the file keeps its own
// choice while another setting changed is written.
TEST(FullscreenWindow, TheCommandLinesDisplayHoldsForOneRunOnly) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    const auto file = h.dataDir() / WindowSettings::kFileName;
    std::ofstream(file) << R"({"displayMode": "borderless", "width": 1024, "height": 768})";
    WindowOptions o = TestWindow(h.dataDir());
    o.width.reset();
    o.height.reset();
    o.saveSettings = true;
    o.runDisplayMode = DisplaySettings::Windowed;
    o.runWidth = 800;
    o.runHeight = 600;
    int w = 0, hgt = 0;
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() == 3) {
            w = f.width(), hgt = f.height();
            DisplaySettings::SetQuality(DisplaySettings::Low);
        }
        return f.frame() < 6;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(hgt, 600);
    WindowSettings saved;
    std::string err;
    ASSERT_TRUE(saved.Load(file, err)) << err;
    EXPECT_EQ(saved.displayMode, "borderless");
    EXPECT_EQ(saved.width, 1024);
    EXPECT_EQ(saved.height, 768);
    EXPECT_EQ(saved.quality, "low");
}

// Driving up rebound to I by pressing it, confirm on the pad to Y: the new
// ones drive and confirm, the old W and A no longer do, and the press that
// made the binding reached nothing else.
TEST(ControlsWindow, ReboundKeysAndButtonsAreFedAsTheirActions) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    ControlBindings::Reset();
    WindowOptions o = TestWindow(h.dataDir());
    bool captureKeyLeaked = true, iDrives = false, wDrives = true, yConfirms = false, aConfirms = true;
    o.afterFrame = [&](WindowFrame& f) {
        switch (f.frame()) {
            case 1:
                ControlBindings::BeginCapture(Action::DriveUp, BindDevice::Keyboard);
                WindowFrame::PushKey(Key::I, true);
                WindowFrame::PushKey(Key::I, false);
                break;
            case 2: captureKeyLeaked = Input::GetKey(Key::I) || Input::GetKey(Key::Up); break;
            case 3:
                ControlBindings::BeginCapture(Action::Confirm, BindDevice::Gamepad);
                WindowFrame::PushGamepad("y", 1);
                WindowFrame::PushGamepad("y", 0);
                break;
            case 5:
                WindowFrame::PushKey(Key::I, true);
                WindowFrame::PushGamepad("y", 1);
                break;
            case 7:
                iDrives = Input::GetKey(Key::Up) && Input::GetAxisRaw("Vertical") == 1;
                yConfirms = Input::GetKey(Key::Return);
                WindowFrame::PushKey(Key::I, false);
                WindowFrame::PushGamepad("y", 0);
                break;
            case 9:
                WindowFrame::PushKey(Key::W, true);
                WindowFrame::PushGamepad("a", 1);
                break;
            case 11:
                wDrives = Input::GetKey(Key::Up) || Input::GetKey(Key::W) || Input::GetAxisRaw("Vertical") != 0;
                aConfirms = Input::GetKey(Key::Return);
                WindowFrame::PushKey(Key::W, false);
                WindowFrame::PushGamepad("a", 0);
                return false;
            default: break;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_FALSE(captureKeyLeaked);
    EXPECT_TRUE(iDrives);
    EXPECT_TRUE(yConfirms);
    EXPECT_FALSE(wDrives);
    EXPECT_FALSE(aConfirms);
    ControlBindings::Reset();
}

}  // namespace
}  // namespace ct
