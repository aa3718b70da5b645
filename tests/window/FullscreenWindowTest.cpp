// F11 under a bare X server (no window manager): the frame follows the
// window into fullscreen and back, and is never drawn larger than it.
#include <SDL.h>
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/input/Input.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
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

}  // namespace
}  // namespace ct
