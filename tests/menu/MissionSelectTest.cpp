// The mode choice: each mode's scene, one background load per menu visit,
// with the loading screen and an interstitial in front of it.
#include <gtest/gtest.h>

#include "menu/MenuScene.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/ads/AdService.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/ServiceTestEnv.h"

namespace ct {
namespace {

using namespace menu_scene;

// An ad manager kept across loads, as the splash leaves one, with an
// interstitial loaded.
void StartAds(Harness& h) {
    ASSERT_TRUE(h.loadJson(R"({"objects": [{"name": "Ads", "components": [{"type": "GoogleMobileAdsManager"}]}]})"));
    // Time for the manager to start and for its interstitial to load.
    h.run(1.0);
    ASSERT_NE(GoogleMobileAdsManager::Instance.get(), nullptr);
}

TEST(MissionSelect, PressingAModeTwiceLoadsOnce) {
    struct Case {
        const char* button;
        int gameMission;
        const char* scene;
    };
    const auto check = [](const Case& c) {
        Harness h;
        ServiceTestEnv env;
        // Has to come before OpenMenu: the manager is made in a small scene of its own and must
        // outlive the change to the menu.
        StartAds(h);
        SeededSave(h, 0);
        h.prefs().SetInt("GameMission", c.gameMission);
        ASSERT_TRUE(OpenMenu(h));
        ASSERT_TRUE(h.click(HomeMenu + "/Garage"));
        ASSERT_TRUE(h.click(Garage + "/Select"));
        // Both counts are read just before the presses, so ads and sounds from opening the menu
        // and the garage are left out.
        const int shown = AdService::Get().shows(AdFormat::Interstitial);
        const int clicks = Clicks();
        EXPECT_TRUE(h.click(Missions + "/" + c.button));
        EXPECT_TRUE(h.click(Missions + "/" + c.button));  // the scene is still loading
        // The second press still clicks, although it starts neither another load nor another ad.
        EXPECT_EQ(Clicks() - clicks, 2);
        EXPECT_TRUE(h.active(C + "/LoadingScreen"));
        auto& scenes = Engine::Get().sceneManager();
        // The menu's own opening is not in this count, so 1 stands for the mode's background load.
        EXPECT_EQ(scenes.loadsStarted(), 1);
        EXPECT_EQ(AdService::Get().shows(AdFormat::Interstitial) - shown, 1);
        ASSERT_TRUE(WaitForScene(h, c.scene));
        // Asked again once the scene is active, in case the second press was only held back until
        // the first load had ended.
        EXPECT_EQ(scenes.loadsStarted(), 1);
    };
    // StuntMode needs GameMission 7 to be unlocked; the other two modes open with 0.
    for (const Case& c :
         {Case{"Story", 0, "3- DirorEzed"}, Case{"StuntMode", 7, "StuntMode"}, Case{"Zombies", 0, "ZombieMode"}}) {
        SCOPED_TRACE(c.button);
        check(c);
    }
}

TEST(MissionSelect, WithoutAnAdTheLoadStillStarts) {
    Harness h;
    SeededSave(h, 0);
    ASSERT_TRUE(OpenMenu(h));
    // Confirms that no manager is left from another test, so the press really runs without ads.
    ASSERT_EQ(GoogleMobileAdsManager::Instance.get(), nullptr);
    h.find(Missions)->SetActive(true);
    EXPECT_TRUE(h.click(Missions + "/Story"));
    // No frame is run after the press, so the load has to start within the click itself.
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 1);
}

TEST(MissionSelect, TheLockedStuntChoiceCannotBePressed) {
    Harness h;
    SeededSave(h, 0);
    // One short of the 7 that unlocks the mode.
    h.prefs().SetInt("GameMission", 6);
    ASSERT_TRUE(OpenMenu(h));
    // The screen is switched on, so the refused click is due to the lock and not to a hidden
    // button.
    h.find(Missions)->SetActive(true);
    EXPECT_FALSE(h.click(Missions + "/StuntMode"));
    EXPECT_EQ(Engine::Get().sceneManager().loadsStarted(), 0);
    EXPECT_FALSE(h.active(C + "/LoadingScreen"));
}

}  // namespace
}  // namespace ct
