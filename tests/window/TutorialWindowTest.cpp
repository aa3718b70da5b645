// The tutorial in the window, played with the keyboard and a gamepad only:
// real SDL events through the front end take every step to the menu, and
// the hints say which keys to press.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// One step: once `hint` shows, hold the control for a few frames.
struct Step {
    const char* hint;
    Key key;          // or, when None, the gamepad control below
    const char* pad;  // SDL's name of a controller axis
    float value;
};

TEST(TutorialWindow, KeyboardAndGamepadTakeEveryStep) {
    Harness h(true);
    ASSERT_TRUE(h.load("Tutorial"));
    // Each hint names its keys and gamepad control beside the pedal text
    // (read now: once the tutorial leaves, the menu may already stand in its place).
    EXPECT_EQ(h.text("/Canvas/PH1/Caption"), "Hold the gas pedal to drive");
    for (const char* keys : {"/Canvas/PH1/Keys", "/Canvas/PH2/Keys", "/Canvas/PH3/Keys", "/Canvas/PH4/Keys"}) {
        EXPECT_NE(h.text(keys).find("Keys: "), std::string::npos) << keys;
        EXPECT_NE(h.text(keys).find("Gamepad: "), std::string::npos) << keys;
    }
    const Step steps[] = {
        {"/Canvas/PH1", Key::Up, nullptr, 0},
        {"/Canvas/PH2", Key::None, "leftx", -1},
        {"/Canvas/PH3", Key::D, nullptr, 0},
        {"/Canvas/PH4", Key::None, "lefttrigger", 1},
    };
    const auto push = [](const Step& s, bool down) {
        if (s.key != Key::None) WindowFrame::PushKey(s.key, down);
        else WindowFrame::PushGamepad(s.pad, down ? s.value : 0);
    };
    size_t step = 0;
    int releaseAt = -1;
    bool skipped = false, shot = false;
    std::string err;

    WindowOptions o = TestWindow(h.dataDir());
    o.seconds = 40;
    o.afterFrame = [&](WindowFrame& f) {
        if (!skipped && h.active("/Canvas/VideoImage/SkipButton")) {
            // A click held over a few frames (the mouse is not the point here).
            WindowFrame::PushMouseButton(RectOf("/Canvas/VideoImage/SkipButton").Center(), true);
            releaseAt = f.frame() + 3;
            skipped = true;
        }
        if (f.frame() == releaseAt) {
            if (step == 0) WindowFrame::PushMouseButton(RectOf("/Canvas/VideoImage/SkipButton").Center(), false);
            else push(steps[step - 1], false);
            releaseAt = -1;
        }
        if (releaseAt < 0 && step < std::size(steps) && h.active(steps[step].hint)) {
            if (step == 0 && !shot) {
                shot = f.Save(ShotDir() / "tutorial_first_hint.png", err);
            }
            push(steps[step], true);
            releaseAt = f.frame() + 4;
            ++step;
        }
        return !h.active("/Canvas/Loading_Screen");
    };
    ASSERT_EQ(RunWindow(o), 0);
    EXPECT_TRUE(skipped) << "the skip button never showed";
    EXPECT_TRUE(shot) << err;
    EXPECT_EQ(step, std::size(steps));
    EXPECT_TRUE(h.active("/Canvas/Loading_Screen")) << "the tutorial did not leave for the menu";
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
}

}  // namespace
}  // namespace ct
