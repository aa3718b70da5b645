// The house ads on real frames, reached the way a player reaches them: the
// banner in the city during a mission (clear of the HUD, dimmed under the
// pause panel), the interstitial that the pause asks for, and the rewarded
// video behind the menu's Free Coins.
#include <gtest/gtest.h>

#include <string>

#include "KeyboardDriver.h"
#include "WindowSteps.h"
#include "WindowTestSupport.h"
#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "progress/Keys.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

constexpr char kCity[] = "3- DirorEzed";
constexpr char kStrip[] = "/AdBanner/Strip";
const Color kCard{0.11f, 0.15f, 0.2f, 1};

float Share(const Pixels& p, Rect r, const std::function<bool(Color)>& pred) {
    const int n = Count(p, r, pred);
    return r.w * r.h > 0 ? static_cast<float>(n) / (r.w * r.h) : 0;
}

float Brightness(const Pixels& p, Rect r) {
    float sum = 0;
    int n = 0;
    Count(p, r, [&](Color c) {
        sum += (c.r + c.g + c.b) / 3;
        ++n;
        return false;
    });
    return n ? sum / static_cast<float>(n) : 0;
}

bool Shown(const char* path) {
    GameObject* go = Engine::Get().FindPath(path);
    return go && go->activeInHierarchy();
}

TEST(HouseAdsWindow, BannerOnAMissionThenThePauseInterstitialThenTheRewardedVideo) {
    Harness h(true);
    ServiceTestEnv env;
    h.prefs().SetInt(keys::TotalCans, 5);
    h.prefs().SetInt("OneTime", 1);
    ASSERT_TRUE(h.load("Splash"));
    Rect strip, coin;
    int coins = 0;
    Steps s;
    ASSERT_TRUE(s.Run(h, {
                             Steps::Until([] {
                                 auto* ads = GoogleMobileAdsManager::Instance.get();
                                 return ads && ads->SmallBannerOnceLoaded && ads->interstitial &&
                                        ads->interstitial->IsLoaded();
                             }),
                             s.Do([] { Engine::Get().sceneManager().LoadSceneAsync(kCity); }),
                             Steps::SceneIs(kCity),
                             s.Wait(30),
                             // The hospital's offer taken, as driving into its place leaves it.
                             s.Do([&h] {
                                 h.prefs().SetInt(keys::HospitalMode, 1);
                                 h.prefs().SetString(keys::ConfirmationMode, "Hospital Mode");
                                 GameManager::instance->Mission_Confirmation_Panel->SetActive(true);
                             }),
                             s.Wait(5),
                             s.Click("/Canvas/Mission_Confirmation_Panel/Box/Yes"),
                             Steps::Until([] { return Shown("/Canvas/FaderImage"); }),
                             Steps::Until([] { return !Shown("/Canvas/FaderImage"); }),
                             s.Wait(20),
                             s.Do([&] {
                                 strip = RectOf(kStrip);
                                 coin = RectOf("/Canvas/HUD/Coins/Coin Icon");
                             }),
                             s.Shoot("ads_city_mission_banner"),
                             s.Do([] { TapKey(Key::Escape); }),
                             s.Wait(4),
                             s.Note("pause", [] { return Shown("/Canvas/Pause_Panel") ? "shown" : "hidden"; }),
                             s.Shoot("ads_pause_interstitial"),
                             s.Click("/AdInterstitial/Panel/Close"),
                             s.Wait(4),
                             s.Shoot("ads_pause_over_banner"),
                             s.Click("/Canvas/Pause_Panel/Box/MainMenu"),
                             Steps::SceneIs("MainMenu"),
                             s.Wait(40),
                             s.Note("banner in the menu", [] { return Shown("/AdBanner") ? "shown" : "hidden"; }),
                             s.Do([&h, &coins] { coins = h.prefs().GetInt(keys::Coins); }),
                             s.Click("/Canvas/Main_Menu/Menu/Free Coins"),
                             s.Wait(4),
                             s.Click("/Canvas/Reward_Asking_Panel/Card/Yes"),
                             s.Wait(80),
                             s.Shoot("ads_rewarded_video"),
                             s.Note("countdown", [&h] { return h.text("/VideoAd/Panel/Countdown"); }),
                             Steps::Until([] { return Shown("/VideoAd/Panel/Close"); }),
                             s.Click("/VideoAd/Panel/Close"),
                             s.Wait(4),
                         }));

    // The banner is up in the city on a mission, drawn as its card, and the
    // HUD's coins are still there to read.
    const Pixels& mission = s.shots["ads_city_mission_banner"];
    EXPECT_GT(Share(mission, strip, [](Color c) { return Near(c, kCard, 0.05f); }), 0.4f);
    EXPECT_GT(Share(mission, coin, [](Color c) { return c.r > 0.7f && c.g > 0.5f && c.b < 0.3f; }), 0.3f);

    // The pause asks for an interstitial and gets one, over the pause panel:
    // the card's gold headline and its picture's backdrop.
    EXPECT_EQ(s.seen["pause"], "shown");
    const Pixels& ad = s.shots["ads_pause_interstitial"];
    const Rect card{230, 140, 820, 440};
    EXPECT_GT(Share(ad, card, [](Color c) { return Near(c, kCard, 0.05f); }), 0.3f);
    EXPECT_GT(Count(ad, card, [](Color c) { return Near(c, {0.95f, 0.76f, 0.31f, 1}, 0.08f); }), 200);

    // Under the pause panel the banner lies dimmed.
    EXPECT_LT(Brightness(s.shots["ads_pause_over_banner"], strip), Brightness(mission, strip) * 0.7f);
    EXPECT_EQ(s.seen["banner in the menu"], "hidden");

    // The rewarded video plays its card with a countdown and pays on close.
    EXPECT_EQ(s.seen["countdown"].rfind("Video ends in ", 0), 0u) << s.seen["countdown"];
    EXPECT_GT(Share(s.shots["ads_rewarded_video"], card, [](Color c) { return Near(c, kCard, 0.05f); }), 0.3f);
    EXPECT_EQ(h.prefs().GetInt(keys::Coins), coins + GoogleMobileAdsManager::kVideoReward);
}

}  // namespace
}  // namespace ct
