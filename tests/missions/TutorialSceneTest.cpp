// The tutorial in its real scene: the intro clip and its skip button, the
// practice buttons once the practice car shows, and the way out.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "missions/Tutorial_Scene.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/packages/video/VideoPlayer.h"
#include "support/Harness.h"

namespace ct {
namespace {

class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.load("Tutorial"));
        h.frame();
    }
    VideoPlayer& video() { return *h.get<VideoPlayer>("/VideoPlayer"); }
    void Hold(const char* button, bool held) { h.get<VehicleTouchButton>(button)->SetHeld(held); }
    // Frames until the practice buttons are up (after the clip and the fade).
    void ToPractice() {
        h.run(4.1);
        ASSERT_TRUE(h.click("/Canvas/VideoImage/SkipButton"));
        ASSERT_TRUE(h.runUntil([&] { return h.active("/Canvas/Race"); }, 5.0));
    }
    // Counts how often `path` is shown over `seconds`.
    int TimesShown(const std::string& path, double seconds) {
        int shown = 0;
        bool was = h.active(path);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            h.frame();
            const bool now = h.active(path);
            shown += now && !was;
            was = now;
        }
        return shown;
    }
    Harness h;
};

TEST_F(TutorialTest, SkipButtonAppearsAfterFourSecondsOfTheClip) {
    EXPECT_TRUE(h.active("/VideoPlayer"));
    EXPECT_TRUE(video().isPlaying());
    EXPECT_EQ(Tutorial_Scene::instance.get(), h.get<Tutorial_Scene>("/Tutorial"));
    for (const char* hidden : {"/Canvas/VideoImage/SkipButton", "/Canvas/FaderImage", "/Car", "/AICar", "/Canvas/Race",
                               "/Canvas/PH1", "/Canvas/ThereYouGo", "/Canvas/Loading_Screen"})
        EXPECT_FALSE(h.active(hidden)) << hidden;
    h.run(3.9);
    EXPECT_FALSE(h.active("/Canvas/VideoImage/SkipButton"));
    h.run(0.2);
    EXPECT_TRUE(h.active("/Canvas/VideoImage/SkipButton"));
}

TEST_F(TutorialTest, ClipPlayedToItsEndRunsTheSkipStepOnce) {
    int ends = 0;
    video().AddLoopPointReached([&](VideoPlayer&) { ++ends; });
    const double clip = video().length();
    ASSERT_GT(clip, 4);
    h.run(clip - 0.1);
    EXPECT_TRUE(h.active("/Canvas/VideoImage"));
    h.run(0.2);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(h.active("/Canvas/VideoImage"));
    EXPECT_FALSE(h.active("/VideoPlayer"));
    EXPECT_TRUE(h.active("/AICar"));
    // The caption comes 3 seconds after the skip step, for 7 seconds, once.
    EXPECT_EQ(TimesShown("/Canvas/ThereYouGo", 20), 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(TutorialTest, PracticeButtonsWaitForThePracticeCar) {
    h.run(4.5);
    ASSERT_TRUE(h.click("/Canvas/VideoImage/SkipButton"));
    EXPECT_TRUE(h.active("/Canvas/FaderImage"));
    EXPECT_FALSE(h.active("/Car"));
    h.run(1.0);
    EXPECT_FALSE(h.active("/Canvas/Race"));  // still fading
    ASSERT_TRUE(h.runUntil([&] { return h.active("/Car"); }, 3.0));
    h.frame();
    for (const char* shown : {"/Canvas/PH1", "/Canvas/Race", "/Canvas/Brake", "/Canvas/Left", "/Canvas/Right"})
        EXPECT_TRUE(h.active(shown)) << shown;
    EXPECT_FALSE(h.active("/Canvas/FaderImage"));
    // The clip was skipped, so its end never comes: one caption only.
    EXPECT_EQ(TimesShown("/Canvas/ThereYouGo", 20), 1);
}

TEST_F(TutorialTest, HintsFollowEachOtherAndHoldingAccelerateRunsItsStepOnce) {
    ToPractice();
    Hold("/Canvas/Race", true);
    h.frame();
    EXPECT_FALSE(h.active("/Canvas/PH1"));
    // Held for six seconds: the left hint comes up once, two seconds on.
    EXPECT_EQ(TimesShown("/Canvas/PH2", 6), 1);
    Hold("/Canvas/Race", false);
    Hold("/Canvas/Left", true);
    h.frame();
    EXPECT_FALSE(h.active("/Canvas/PH2"));
    Hold("/Canvas/Left", false);
    EXPECT_EQ(TimesShown("/Canvas/PH3", 2.1), 1);
    Hold("/Canvas/Right", true);
    h.frame();
    EXPECT_FALSE(h.active("/Canvas/PH3"));
    EXPECT_EQ(TimesShown("/Canvas/PH4", 2.1), 1);
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
}

TEST_F(TutorialTest, BrakeFirstLeavesForTheMenuThreeSecondsLater) {
    ToPractice();
    Hold("/Canvas/Brake", true);
    h.run(2.9);
    EXPECT_FALSE(h.active("/Canvas/Loading_Screen"));
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
    h.run(0.2);
    EXPECT_TRUE(h.active("/Canvas/Loading_Screen"));
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
    // The menu is parsed in the background: give the loader real time.
    for (int i = 0; i < 2000 && Engine::Get().sceneManager().activeSceneName() != "MainMenu"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        h.frame();
    }
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "MainMenu");
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
}

// The four steps taken without touching the screen: each family of
// driving input must do what the step's on-screen button does.
struct StepInput {
    const char* name;
    Key key;           // Key::None: by the pad
    const char* axis;  // gamepad axis, as the window front end feeds it
    float value;
};
struct InputFamily {
    const char* name;
    StepInput gas, left, right, brake;
};
const InputFamily kFamilies[] = {
    {"arrow keys",
     {"Up", Key::Up, nullptr, 0},
     {"Left", Key::Left, nullptr, 0},
     {"Right", Key::Right, nullptr, 0},
     {"Down", Key::Down, nullptr, 0}},
    {"letter keys",
     {"W", Key::W, nullptr, 0},
     {"A", Key::A, nullptr, 0},
     {"D", Key::D, nullptr, 0},
     {"S", Key::S, nullptr, 0}},
    {"gamepad",
     {"right trigger", Key::None, "Vertical", 1},
     {"stick left", Key::None, "Horizontal", -1},
     {"stick right", Key::None, "Horizontal", 1},
     {"left trigger", Key::None, "Brake", 1}},
};

void PrintTo(const InputFamily& f, std::ostream* os) { *os << f.name; }

void Feed(const StepInput& in, bool on) {
    if (in.key != Key::None) Input::SetKey(in.key, on);
    if (in.axis) Input::SetGamepadAxis(in.axis, on ? in.value : 0.0f);
}

class TutorialInputTest : public TutorialTest, public ::testing::WithParamInterface<InputFamily> {};

TEST_P(TutorialInputTest, EveryStepTakesTheKeyboardAndTheGamepad) {
    const InputFamily& f = GetParam();
    // Nothing counts while the clip plays: braking there would leave.
    Feed(f.brake, true);
    h.run(4.1);
    Feed(f.brake, false);
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
    ASSERT_TRUE(h.click("/Canvas/VideoImage/SkipButton"));
    ASSERT_TRUE(h.runUntil([&] { return h.active("/Canvas/PH1"); }, 5.0));
    const std::pair<const StepInput*, const char*> steps[] = {
        {&f.gas, "/Canvas/PH2"}, {&f.left, "/Canvas/PH3"}, {&f.right, "/Canvas/PH4"}};
    const char* hint = "/Canvas/PH1";
    for (const auto& [in, next] : steps) {
        SCOPED_TRACE(in->name);
        Feed(*in, true);
        h.frame();
        EXPECT_FALSE(h.active(hint));
        Feed(*in, false);
        EXPECT_EQ(TimesShown(next, 2.1), 1);
        hint = next;
    }
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
    Feed(f.brake, true);
    h.frame();
    Feed(f.brake, false);
    EXPECT_FALSE(h.active("/Canvas/PH4"));
    h.run(3.1);
    EXPECT_TRUE(h.active("/Canvas/Loading_Screen"));
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
}

INSTANTIATE_TEST_SUITE_P(Families, TutorialInputTest, ::testing::ValuesIn(kFamilies), [](const auto& info) {
    std::string name = info.param.name;
    std::erase(name, ' ');
    return name;
});

}  // namespace
}  // namespace ct
