// The ad manager over the offline networks: one manager per process, ads
// started once with a connection, the banner kept for the city, the
// interstitial replaced after each close, and the video reward.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AdService.h"
#include "platform/packages/ads/VideoAdService.h"
#include "services/FirebaseStarter.h"
#include "services/GoogleMobileAdsManager.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

// The tests wait for these times plus a small margin, so an ad has just loaded or a video has just
// ended when they go on.
constexpr float kDelay = ServiceTestEnv::kLoadDelay;
constexpr float kVideo = ServiceTestEnv::kVideoSeconds;

// The manager with these fields, beside an object of no interest.
std::string ManagerScene(const nlohmann::json& fields = nlohmann::json::object()) {
    using Obj = test::SceneBuilder::Object;
    return test::SceneBuilder().add(Obj("Other")).add(Obj("AdsManager").with("GoogleMobileAdsManager", fields)).text();
}

// Loads the scene, runs the start and returns the process-wide instance. It does not look in the
// loaded scene, because the manager moves itself out of it. The result can be null, so tests that
// depend on it assert first.
GoogleMobileAdsManager* Start(Harness& h, const nlohmann::json& fields = nlohmann::json::object()) {
    EXPECT_TRUE(h.loadJson(ManagerScene(fields)));
    h.frame();
    return GoogleMobileAdsManager::Instance.get();
}

// Walks all the engine's objects, including persistent ones, so a surviving duplicate would be
// counted wherever it lives.
int ManagerCount() {
    int n = 0;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.GetComponent<GoogleMobileAdsManager>()) ++n;
    });
    return n;
}

bool AnyAdOnScreen(Harness& h) {
    for (const char* root : {"/AdBanner", "/AdInterstitial", "/AdRewardedVideo", "/VideoAd"})
        if (h.active(root)) return true;
    return false;
}

// The connection is tested once, at the first start. When it is missing, the manager stays without
// ads for good: neither its return nor a later scene with another manager starts them, and each
// Show call does nothing.
TEST(GoogleMobileAdsManager, WithoutAConnectionAtStartNothingIsEverRequestedOrShown) {
    Harness h;
    ServiceTestEnv env;
    env.settings().SetBool("network.reachable", false);
    GoogleMobileAdsManager* ads = Start(h);
    ASSERT_NE(ads, nullptr);
    env.settings().SetBool("network.reachable", true);  // the connection comes back
    h.run(5);
    ASSERT_TRUE(h.loadJson(ManagerScene(), "Next"));  // a later scene with its own manager
    h.run(5);
    ads->ShowInterstitial();
    ads->ShowSmallBanner();
    ads->ShowVideoNetworkRewardedAd();
    ads->Show_Video_Main();
    ads->Show_RewardedVideo_Video_Main();
    h.run(5);

    EXPECT_FALSE(ads->IsAdsInitaize);
    EXPECT_FALSE(AdService::Get().initialized());
    EXPECT_FALSE(VideoAdService::Get().isInitialized());
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo})
        EXPECT_EQ(AdService::Get().loadRequests(f), 0) << "format " << static_cast<int>(f);
    EXPECT_FALSE(AnyAdOnScreen(h));
    EXPECT_EQ(h.prefs().GetInt("Coins"), 0);
}

TEST(GoogleMobileAdsManager, ASecondManagerDestroysItselfAndTheFirstKeepsServing) {
    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* first = Start(h);
    ASSERT_NE(first, nullptr);
    // Living in the persistent scene is what lets the first manager survive the next load.
    EXPECT_EQ(first->gameObject().scene(), &Engine::Get().persistent());
    ASSERT_TRUE(h.loadJson(ManagerScene(), "Later"));
    // Long enough for the first manager's interstitial to load, so that it can be shown below.
    h.run(kDelay + 0.1);

    EXPECT_EQ(GoogleMobileAdsManager::Instance.get(), first);
    EXPECT_EQ(ManagerCount(), 1);
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Interstitial), 1) << "the duplicate requested nothing";
    first->ShowInterstitial();
    EXPECT_TRUE(h.active("/AdInterstitial"));
}

TEST(GoogleMobileAdsManager, BannerThatLoadsLateStaysHiddenUntilTheNextCityStart) {
    Harness h;
    ServiceTestEnv env;
    // The delay is raised to 3 seconds so that the city can start before the banner is ready. The
    // run of 3.5 seconds then carries it past loading.
    env.settings().SetFloat("ads.loadDelaySeconds", 3);
    GoogleMobileAdsManager* ads = Start(h);
    ads->ShowSmallBanner();  // the city starts before the banner has loaded
    h.run(3.5);
    EXPECT_TRUE(ads->SmallBannerOnceLoaded);
    EXPECT_FALSE(h.active("/AdBanner"));

    ads->ShowSmallBanner();  // the next city start
    EXPECT_TRUE(h.active("/AdBanner"));
    ads->HideSmallBanner();  // back to the menu
    // The banner counts as hidden at once, but its object stays on screen until the fade ends, so
    // the two are checked at different times.
    EXPECT_FALSE(ads->smallbannerView->bannerVisible());
    h.run(1);
    EXPECT_FALSE(h.active("/AdBanner")) << "faded out";
    // Hiding keeps the banner, and one request serves every later city start.
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Banner), 1);
}

// Both video networks pay the same 500, and only after the video has ended and been closed. Each
// row acts through a lambda without captures, which converts to the plain function pointer, so
// everything it needs comes in as arguments.
TEST(GoogleMobileAdsManager, RewardedVideoPaysFiveHundredOnlyWhenWatchedToTheEnd) {
    using Action = void (*)(Harness&, ServiceTestEnv&, GoogleMobileAdsManager&);
    struct Case {
        const char* name;
        Action act;
        int paid;
        const char* line;  // logged exactly once, or null
    } cases[] = {
        {"finished",
         [](Harness& h, ServiceTestEnv&, GoogleMobileAdsManager& m) {
             m.ShowVideoNetworkRewardedAd();
             h.run(kVideo + 0.1);
             h.click("/VideoAd/Panel/Close");
         },
         500, nullptr},
        {"skipped",
         [](Harness& h, ServiceTestEnv&, GoogleMobileAdsManager& m) {
             m.ShowVideoNetworkRewardedAd();
             h.run(1);
             h.click("/VideoAd/Panel/Skip");
         },
         0, "Video was skipped."},
        {"failed",
         [](Harness&, ServiceTestEnv& env, GoogleMobileAdsManager& m) {
             env.settings().SetBool("network.reachable", false);
             m.ShowVideoNetworkRewardedAd();
         },
         0, "Video failed to show."},
        {"main network, watched",
         [](Harness& h, ServiceTestEnv&, GoogleMobileAdsManager& m) {
             m.ShowMainRewardedVideo();
             h.run(kVideo + 0.1);
             h.click("/AdRewardedVideo/Panel/Close");
         },
         500, nullptr},
        {"main network, skipped",
         [](Harness& h, ServiceTestEnv&, GoogleMobileAdsManager& m) {
             m.ShowMainRewardedVideo();
             h.run(1);
             h.click("/AdRewardedVideo/Panel/Skip");
         },
         0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        ServiceTestEnv env;
        h.prefs().SetInt("Coins", 100);
        GoogleMobileAdsManager* ads = Start(h);
        // The videos must have loaded before the case acts. The "failed" row cuts the network only
        // after this point, so start-up itself succeeds.
        h.run(kDelay + 0.1);
        // With game time stopped, the videos must still play to their end, so they cannot depend
        // on scaled time.
        Time::timeScale = 0;  // the reward offer may sit on a paused game
        c.act(h, env, *ads);
        // Runs past the length of a whole video, so a late or second payment would show in the
        // balance.
        h.run(kDelay + kVideo + 1);
        EXPECT_EQ(h.prefs().GetInt("Coins"), 100 + c.paid);
        // Both lines are counted in every row, so a wrong message fails as well as a missing one.
        // The null test comes first because std::string must not be built from a null pointer.
        for (const char* line : {"Video was skipped.", "Video failed to show."})
            EXPECT_EQ(Log::Count(line), c.line && std::string(c.line) == line ? 1 : 0) << line;
        EXPECT_FALSE(AnyAdOnScreen(h));
    }
}

// The only request is made while the network has no ads to give. Ads become available afterwards,
// but ten seconds later the count is still 1 and there is nothing to show.
TEST(GoogleMobileAdsManager, FailedInterstitialIsNeverRetried) {
    Harness h;
    ServiceTestEnv env;
    env.settings().SetBool("ads.fill", false);
    GoogleMobileAdsManager* ads = Start(h);
    h.run(kDelay + 0.1);
    env.settings().SetBool("ads.fill", true);
    h.run(10);
    ads->ShowInterstitial();
    h.frame();
    EXPECT_FALSE(h.active("/AdInterstitial"));
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Interstitial), 1);
}

TEST(GoogleMobileAdsManager, ClosedInterstitialIsReplacedByANewRequest) {
    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* ads = Start(h);
    h.run(kDelay + 0.1);
    for (int shown = 1; shown <= 2; ++shown) {
        SCOPED_TRACE(shown);
        ads->ShowInterstitial();
        ads->ShowInterstitial();  // a second press while it is up changes nothing
        EXPECT_TRUE(h.click("/AdInterstitial/Panel/Close"));
        // One request from start-up plus one for each close: 2 after the first round and 3 after
        // the second. The new request goes out during the click, before another frame runs.
        EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Interstitial), shown + 1);
        EXPECT_EQ(AdService::Get().shows(AdFormat::Interstitial), shown);
        ads->ShowInterstitial();  // the replacement has not loaded yet
        EXPECT_EQ(AdService::Get().shows(AdFormat::Interstitial), shown);
        // Lets the replacement load, since the next round needs it.
        h.run(kDelay + 0.1);
    }
}

// Each network request is guarded on its own. The interstitial request and the video network both
// fail here, yet the rewarded video and the banner are still requested once and start-up is marked
// as done.
TEST(GoogleMobileAdsManager, AThrowingRequestIsDroppedAndStartUpGoesOn) {
    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* ads = Start(h, {{"interstitialID", ""}, {"androidGameID", ""}});
    EXPECT_TRUE(Log::Contains("ads: interstitial request: an interstitial needs an ad unit id"));
    EXPECT_EQ(Log::Count("The video network cannot start without a game id."), 1);
    EXPECT_TRUE(ads->IsAdsInitaize);
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::RewardedVideo), 1);
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Banner), 1);
    h.run(kDelay + 0.1);
    EXPECT_TRUE(ads->SmallBannerOnceLoaded);
    // Showing an ad whose request failed must do nothing.
    ads->ShowInterstitial();
    ads->ShowVideoNetworkRewardedAd();
    EXPECT_FALSE(AnyAdOnScreen(h));
}

// The position comes from the scene as a plain number, so it can hold a value that no position
// has. Only the banner is lost then, and the later Show call finds nothing to display.
TEST(GoogleMobileAdsManager, BannerPositionOutOfRangeShowsNoBanner) {
    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* ads = Start(h, {{"bannerSmallPosition", 12}});
    h.run(kDelay + 0.1);
    ads->ShowSmallBanner();
    EXPECT_FALSE(h.active("/AdBanner"));
    EXPECT_TRUE(Log::Contains("ads: banner request: banner position 12 does not exist"));
    EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Interstitial), 1) << "the other ads still run";
}

TEST(GoogleMobileAdsManager, DestroyAdsAndAdsDestroyed) {
    Harness h;
    ServiceTestEnv env;
    GoogleMobileAdsManager* ads = Start(h);
    h.run(kDelay + 0.1);
    ads->ShowSmallBanner();
    ASSERT_TRUE(h.active("/AdBanner"));

    // The flag stops the interstitial and the second network's video, but not the main network's
    // rewarded video, which the last call reaches as its fallback.
    ads->AdsDestroyed = true;
    ads->ShowInterstitial();
    ads->ShowVideoNetworkRewardedAd();
    EXPECT_FALSE(h.active("/AdInterstitial"));
    EXPECT_FALSE(h.active("/VideoAd"));
    ads->Show_RewardedVideo_Video_Main();  // falls back to the main network's video
    EXPECT_TRUE(h.active("/AdRewardedVideo"));
    h.click("/AdRewardedVideo/Panel/Skip");
    // Reset so that the silence checked below comes from DestroyAds and not from this flag.
    ads->AdsDestroyed = false;

    ads->DestroyAds();
    // The banner object is looked up only after a frame has passed, when its destruction has taken
    // effect.
    h.frame();
    EXPECT_EQ(h.find("/AdBanner"), nullptr);
    EXPECT_FALSE(ads->SmallBannerOnceLoaded);
    ads->ShowSmallBanner();
    ads->ShowInterstitial();
    // Waits longer than a load takes, so an ad requested by mistake after the teardown would have
    // time to appear.
    h.run(kDelay + 0.1);
    EXPECT_FALSE(AnyAdOnScreen(h));
}

TEST(GoogleMobileAdsManager, NewManagerCarriesTheConfiguredIdentifiers) {
    Harness h;
    ServiceTestEnv env;
    // The settings must be in place before the manager is constructed, because its fields take
    // their values at that moment. No scene is loaded, so nothing else can have filled them.
    env.settings().SetString("ads.appId", "app~configured");
    env.settings().SetString("video.gameId", "42");
    GoogleMobileAdsManager m;
    EXPECT_EQ(m.appID, "app~configured");
    EXPECT_EQ(m.androidGameID, "42");
    EXPECT_EQ(m.interstitialID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(m.bannerSmallPosition, AdPosition::Bottom);
    EXPECT_EQ(m.bannerInset.y, 70);
}

// Uses the real start scene, so it also covers the wiring of the two components in the scene data.
TEST(GoogleMobileAdsManager, SplashSceneStartsAdsAndAnalyticsAndTheManagerOutlivesIt) {
    Harness h;
    ServiceTestEnv env;
    ASSERT_TRUE(h.load("Splash"));
    h.frame();
    GoogleMobileAdsManager* ads = GoogleMobileAdsManager::Instance.get();
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->IsAdsInitaize);
    EXPECT_NE(Engine::Get().FindObjectOfType<FirebaseStarter>(), nullptr);
    // Enough time for the splash to hand over to the menu. The same pointer and a count of one
    // then show that the manager was carried across and not created again.
    h.run(2.5);
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "MainMenu");
    EXPECT_EQ(GoogleMobileAdsManager::Instance.get(), ads);
    EXPECT_EQ(ManagerCount(), 1);
}

}  // namespace
}  // namespace ct
