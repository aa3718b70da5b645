// The splash hands over to the main menu after two seconds of game time.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Loads the splash and steps game time around the two-second mark, reading the active scene's name
// after each run. Runs of 1.9 and 0.2 seconds put the checks just before and just after it.
const std::string& ActiveScene() { return Engine::Get().sceneManager().activeSceneName(); }

TEST(SplashHandler, OpensMainMenuAfterTwoSecondsOnce) {
    Harness h;
    ASSERT_TRUE(h.load("Splash"));
    EXPECT_EQ(h.text("/Canvas/Title"), "City Trades");
    h.run(1.9);
    EXPECT_EQ(ActiveScene(), "Splash");
    h.run(0.2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
    // A timer that fired again would show up here as a second load.
    h.run(3.0);
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST(SplashHandler, WaitsInGameTime) {
    Harness h;
    ASSERT_TRUE(h.load("Splash"));
    // At scale 0 these five seconds must not count, so the full wait is still due afterwards.
    Time::timeScale = 0;
    h.run(5.0);
    EXPECT_EQ(ActiveScene(), "Splash");
    Time::timeScale = 1;
    h.run(1.9);
    EXPECT_EQ(ActiveScene(), "Splash");
    h.run(0.2);
    EXPECT_EQ(ActiveScene(), "MainMenu");
}

}  // namespace
}  // namespace ct
