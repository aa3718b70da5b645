// The offline ad networks: loads answered on their own schedule, house ads
// on screen as UI objects, and the results they report.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/packages/ads/AdService.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/packages/ads/VideoAdService.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ServiceTestEnv.h"
#include "support/Harness.h"

namespace ct {
namespace {

constexpr float kDelay = ServiceTestEnv::kLoadDelay;
constexpr float kVideo = ServiceTestEnv::kVideoSeconds;

// Counts the events of one watched ad, so that a test can check how often something was reported
// and not just that it was.
struct Counts {
    int loaded = 0, failed = 0, opening = 0, closed = 0, started = 0, rewarded = 0;
    std::string reason;
    // The callbacks hold a pointer to this object, so a Counts must not be moved or destroyed
    // while the watched ad can still report.
    void Watch(AdServiceAd& ad) {
        ad.events.loaded = [this] { ++loaded; };
        ad.events.failedToLoad = [this](const std::string& r) {
            ++failed;
            reason = r;
        };
        ad.events.opening = [this] { ++opening; };
        ad.events.closed = [this] { ++closed; };
        ad.events.started = [this] { ++started; };
        ad.events.rewarded = [this] { ++rewarded; };
    }
};

// Starts the network, loads one ad of the given format and runs just past the load delay. It needs
// a live ServiceTestEnv, and it does not check that the load succeeded; a test that depends on
// this asserts it.
std::shared_ptr<AdServiceAd> LoadedAd(Harness& h, AdFormat format, Counts& counts) {
    AdService& ads = AdService::Get();
    ads.Initialize("app");
    auto ad = format == AdFormat::Interstitial ? ads.CreateInterstitial("unit/1")
              : format == AdFormat::Banner     ? ads.CreateBanner("unit/2", AdPosition::Top)
                                               : ads.RewardedVideo();
    // Watching comes before LoadAd so that the answer to the load is counted.
    counts.Watch(*ad);
    // The rewarded video is fetched without a unit, unlike the other formats, so its unit is named
    // with the load.
    if (format == AdFormat::RewardedVideo) ad->LoadAd({}, "unit/3");
    else ad->LoadAd({});
    h.run(kDelay + 0.1);
    return ad;
}

TEST(AdService, LoadIsAnsweredAfterTheDelayByReachabilityFillAndStart) {
    struct Case {
        const char* name;
        // The first three are the conditions of the load and the last is the expected outcome.
        // Each failing row switches off a single condition, which ties its reason to that
        // condition.
        bool initialise, reachable, fill, loads;
        const char* reason;
    } cases[] = {
        {"filled", true, true, true, true, ""},
        {"no network", true, false, true, false, "no network connection"},
        {"no fill", true, true, false, false, "no fill"},
        {"not started", false, true, true, false, "the ad network is not initialised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new harness and environment for each row, so that the request count at the end starts
        // from nothing.
        Harness h;
        ServiceTestEnv env;
        env.settings().SetBool("network.reachable", c.reachable);
        env.settings().SetBool("ads.fill", c.fill);
        if (c.initialise) AdService::Get().Initialize("app");
        auto ad = AdService::Get().CreateInterstitial("unit/1");
        Counts n;
        n.Watch(*ad);
        ad->LoadAd({});
        // The two runs straddle the answer: 0.8 of the delay is too early, and 0.8 + 0.4 = 1.2
        // delays is past it.
        h.run(kDelay * 0.8);
        EXPECT_EQ(n.loaded + n.failed, 0) << "answered before its delay";
        h.run(kDelay * 0.4);
        EXPECT_EQ(n.loaded, c.loads ? 1 : 0);
        EXPECT_EQ(n.failed, c.loads ? 0 : 1);
        EXPECT_EQ(n.reason, c.reason);
        EXPECT_EQ(ad->IsLoaded(), c.loads);
        // Two more delays leave room for a wrongly repeated answer to arrive and be counted.
        h.run(2 * kDelay);
        EXPECT_EQ(n.loaded + n.failed, 1) << "a load is answered once";
        // The request is counted whether it was filled, failed or made before the network was
        // started.
        EXPECT_EQ(AdService::Get().loadRequests(AdFormat::Interstitial), 1);
    }
}

TEST(AdService, InterstitialShowsOnceAndClosesByItsButton) {
    Harness h;
    ServiceTestEnv env;
    Counts n;
    auto ad = LoadedAd(h, AdFormat::Interstitial, n);
    ASSERT_TRUE(ad->IsLoaded());

    ad->Show();
    // The event comes from within Show itself, as no frame has run since the call.
    EXPECT_EQ(n.opening, 1);
    EXPECT_TRUE(h.active("/AdInterstitial/Panel/Close"));
    EXPECT_FALSE(ad->IsLoaded());
    // A second Show on a used ad is ignored without throwing, unlike one on a destroyed ad.
    ad->Show();
    EXPECT_EQ(AdService::Get().shows(AdFormat::Interstitial), 1) << "an interstitial is shown once";

    ASSERT_TRUE(h.click("/AdInterstitial/Panel/Close"));
    EXPECT_EQ(n.closed, 1);
    // The overlay is inactive as soon as the click returns, but its object is expected to be gone
    // after a further frame, so code that looks it up in between may still find it.
    EXPECT_FALSE(h.active("/AdInterstitial"));
    h.frame();
    EXPECT_EQ(h.find("/AdInterstitial"), nullptr);
    EXPECT_EQ(ad->state(), AdServiceAd::State::Used);
}

TEST(AdService, RewardedVideoCountsDownInRealTimeWhilePaused) {
    Harness h;
    ServiceTestEnv env;
    Counts n;
    auto ad = LoadedAd(h, AdFormat::RewardedVideo, n);
    // With game time stopped, the countdown can advance by real time alone, so a video shown over
    // a paused game still ends.
    Time::timeScale = 0;
    ad->Show();
    EXPECT_EQ(n.started, 1);
    // Half a second short of the end there is no reward and the button is Skip. The run of one
    // second below ends half a second past it, where Close takes over.
    h.run(kVideo - 0.5);
    EXPECT_EQ(n.rewarded, 0);
    EXPECT_TRUE(h.active("/AdRewardedVideo/Panel/Skip"));
    EXPECT_FALSE(h.active("/AdRewardedVideo/Panel/Close"));
    h.run(1.0);
    EXPECT_EQ(n.rewarded, 1);
    EXPECT_EQ(h.text("/AdRewardedVideo/Panel/Countdown"), "Video complete");
    EXPECT_FALSE(h.active("/AdRewardedVideo/Panel/Skip"));
    ASSERT_TRUE(h.click("/AdRewardedVideo/Panel/Close"));
    EXPECT_EQ(n.closed, 1);
    // The reward was given when the video ended, so closing must not give it again.
    EXPECT_EQ(n.rewarded, 1);
}

TEST(AdService, ZeroLengthVideoStillRewards) {
    Harness h;
    ServiceTestEnv env;
    // Set before the ad is loaded and shown, so that the whole life of the ad sees the zero
    // length. One frame is then enough to complete it, with no division by the length or wait for
    // a first tick getting in the way of the reward.
    env.settings().SetFloat("ads.videoSeconds", 0);
    Counts n;
    auto ad = LoadedAd(h, AdFormat::RewardedVideo, n);
    ad->Show();
    h.frame();
    EXPECT_EQ(n.rewarded, 1);
    EXPECT_TRUE(h.active("/AdRewardedVideo/Panel/Close"));
}

TEST(AdService, SkippedRewardedVideoClosesWithoutReward) {
    Harness h;
    ServiceTestEnv env;
    Counts n;
    auto ad = LoadedAd(h, AdFormat::RewardedVideo, n);
    ad->Show();
    h.run(1.0);
    EXPECT_EQ(h.text("/AdRewardedVideo/Panel/Countdown"), "Video ends in 2 s");
    ASSERT_TRUE(h.click("/AdRewardedVideo/Panel/Skip"));
    // Runs for a whole video's length after the skip, so a countdown left running would show up as
    // a late reward or a second close.
    h.run(kVideo);
    EXPECT_EQ(n.closed, 1);
    EXPECT_EQ(n.rewarded, 0);
}

TEST(AdService, BannerShowsOnLoadAtItsPositionAndHides) {
    // The expected places follow from a 1280 by 720 screen and a 420 by 60 strip: centred x is
    // (1280 - 420) / 2 = 430 and bottom y is 720 - 60 = 660. With an inset of {16, 20}, TopRight
    // moves from x 860 to 844 and from y 0 to 20, while Bottom with {30, 70} moves up to 590 and
    // keeps its x.
    struct Case {
        AdPosition position;
        Vec2 inset;
        Rect expected;
    } cases[] = {
        {AdPosition::Top, {}, {430, 0, 420, 60}},
        {AdPosition::Bottom, {}, {430, 660, 420, 60}},
        {AdPosition::TopLeft, {}, {0, 0, 420, 60}},
        {AdPosition::BottomRight, {}, {860, 660, 420, 60}},
        {AdPosition::Center, {}, {430, 330, 420, 60}},
        // An inset pushes the strip in from the edges it is anchored to,
        // and only along them.
        {AdPosition::Bottom, {30, 70}, {430, 590, 420, 60}},
        {AdPosition::TopRight, {16, 20}, {844, 20, 420, 60}},
        {AdPosition::Center, {50, 50}, {430, 330, 420, 60}},
    };
    // A lambda, so that a failed ASSERT leaves this case alone and the loop goes on with the next.
    const auto check = [](const Case& c) {
        Harness h;
        ServiceTestEnv env;
        AdService::Get().Initialize("app");
        auto banner = AdService::Get().CreateBanner("unit/2", c.position, c.inset);
        banner->LoadAd({});
        EXPECT_FALSE(banner->bannerVisible());
        h.run(kDelay + 0.1);
        EXPECT_TRUE(banner->bannerVisible());
        auto* rt = h.get<RectTransform>("/AdBanner/Strip");
        ASSERT_NE(rt, nullptr);
        Rect r = rt->ScreenRect();
        EXPECT_NEAR(r.x, c.expected.x, 0.01);
        EXPECT_NEAR(r.y, c.expected.y, 0.01);
        EXPECT_NEAR(r.w, c.expected.w, 0.01);
        EXPECT_NEAR(r.h, c.expected.h, 0.01);
        banner->Hide();
        // Visible turns false at the call, while the object stays active until the fade is over.
        // The run below waits for that before it looks at the object.
        EXPECT_FALSE(banner->bannerVisible());
        h.run(AdServiceOverlay::kBannerFadeSeconds + 0.05);
        EXPECT_FALSE(h.active("/AdBanner"));
        // The ad stays loaded while hidden, so Show brings it back without a new request.
        banner->Show();
        EXPECT_TRUE(banner->bannerVisible());
        EXPECT_TRUE(h.active("/AdBanner"));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        check(c);
    }
}

// The banner comes and goes by fading, in real time, so a paused game sees
// it go too; shown again halfway out, it turns back without a jump.
TEST(AdService, BannerFadesInAndOutInRealTime) {
    Harness h;
    ServiceTestEnv env;
    Counts n;
    auto banner = LoadedAd(h, AdFormat::Banner, n);
    auto* canvas = h.get<Canvas>("/AdBanner");
    ASSERT_NE(canvas, nullptr);
    const float fade = AdServiceOverlay::kBannerFadeSeconds;
    // LoadedAd stops at most 0.1 seconds after the banner appeared, which catches it early in its
    // fade.
    EXPECT_LT(canvas->alpha, 0.5f) << "it starts faint";
    h.run(fade);
    EXPECT_FLOAT_EQ(canvas->alpha, 1);

    Time::timeScale = 0;
    banner->Hide();
    h.run(fade / 2);
    // The tolerance covers the frame steps, since the run can't stop exactly at the middle of the
    // fade.
    EXPECT_NEAR(canvas->alpha, 0.5f, 0.1f);
    EXPECT_TRUE(h.active("/AdBanner"));
    banner->Show();
    // Taken after Show and before a frame, so the next check proves that the fade rises from where
    // it stood. The Hide that follows again needs no more than one full fade to reach zero.
    const float halfway = canvas->alpha;
    h.frame();
    EXPECT_GT(canvas->alpha, halfway);
    banner->Hide();
    h.run(fade);
    EXPECT_FALSE(h.active("/AdBanner"));
    EXPECT_FLOAT_EQ(canvas->alpha, 0);
    // timeScale is static and shared, so it is put back for the code that runs after this test.
    Time::timeScale = 1;
}

TEST(AdService, BannerHiddenBeforeItLoadsStaysHidden) {
    Harness h;
    ServiceTestEnv env;
    AdService::Get().Initialize("app");
    auto banner = AdService::Get().CreateBanner("unit/2", AdPosition::Top);
    banner->LoadAd({});
    // Hide comes while the load is still pending. It must be remembered, because a banner
    // otherwise shows itself when its load is answered.
    banner->Hide();
    h.run(kDelay + 0.1);
    EXPECT_TRUE(banner->IsLoaded());
    EXPECT_FALSE(banner->bannerVisible());
    EXPECT_FALSE(h.active("/AdBanner"));
}

TEST(AdService, MisuseThrowsForTheCallerToHandle) {
    Harness h;
    ServiceTestEnv env;
    AdService& ads = AdService::Get();
    EXPECT_THROW(ads.Initialize(""), std::invalid_argument);
    EXPECT_THROW(ads.CreateInterstitial(""), std::invalid_argument);
    // The count is the first value past the last position, so this checks the upper bound exactly.
    EXPECT_THROW(ads.CreateBanner("unit", static_cast<AdPosition>(kAdPositionCount)), std::out_of_range);
    EXPECT_THROW(ads.RewardedVideo()->LoadAd({}), std::invalid_argument) << "the rewarded video names its unit";
    auto ad = ads.CreateInterstitial("unit");
    // Destroy is final: both later calls throw a logic error and don't report through the events,
    // as a failed load does.
    ad->Destroy();
    EXPECT_THROW(ad->LoadAd({}), std::logic_error);
    EXPECT_THROW(ad->Show(), std::logic_error);
}

// ---- the video network ----------------------------------------------------

struct VideoRun {
    std::vector<ShowResult> results;
    VideoAdService::ShowOptions Options() {
        VideoAdService::ShowOptions o;
        // The callback points at this run, so a VideoRun must outlive the show it was passed to.
        o.resultCallback = [this](ShowResult r) { results.push_back(r); };
        return o;
    }
};

TEST(VideoAdService, PlacementsLoadAfterStartAndReloadAfterEachShow) {
    Harness h;
    ServiceTestEnv env;
    VideoAdService& video = VideoAdService::Get();
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    video.Initialize("1234567");
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    h.run(kDelay + 0.1);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
    EXPECT_TRUE(video.IsReady()) << "the default placement";

    VideoRun run;
    video.Show("rewardedVideo", run.Options());
    EXPECT_TRUE(h.active("/VideoAd/Panel/Skip"));
    // Showing uses up the loaded video at once, so the placement is not ready even while its video
    // is on screen.
    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    h.run(kVideo + 0.1);
    EXPECT_TRUE(run.results.empty()) << "the result comes when the video closes";
    ASSERT_TRUE(h.click("/VideoAd/Panel/Close"));
    ASSERT_EQ(run.results.size(), 1u);
    EXPECT_EQ(run.results[0], ShowResult::Finished);

    EXPECT_FALSE(video.IsReady("rewardedVideo"));
    h.run(kDelay + 0.1);
    EXPECT_TRUE(video.IsReady("rewardedVideo"));
    // One request came from the start and one from the closed show; the test makes no load call
    // itself, so the service asks for both.
    EXPECT_EQ(video.loadRequests("rewardedVideo"), 2);
}

TEST(VideoAdService, ShowResults) {
    struct Case {
        const char* name;
        std::function<void(Harness&, ServiceTestEnv&)> during;  // null: nothing to press
        // Applied after the placement has loaded, so a false value tests a network lost between
        // load and show and not a failed load.
        bool reachableAtShow;
        const char* placement;
        ShowResult expected;
    } cases[] = {
        {"skipped", [](Harness& h, ServiceTestEnv&) { h.click("/VideoAd/Panel/Skip"); }, true, "rewardedVideo",
         ShowResult::Skipped},
        {"no network at show", nullptr, false, "rewardedVideo", ShowResult::Failed},
        {"unknown placement", nullptr, true, "nope", ShowResult::Failed},
    };
    // Each case gets its own harness and environment. The ASSERT on the result count also protects
    // the index that follows, and leaves just this case when it fails.
    const auto check = [](const Case& c) {
        Harness h;
        ServiceTestEnv env;
        VideoAdService::Get().Initialize("1234567");
        h.run(kDelay + 0.1);
        env.settings().SetBool("network.reachable", c.reachableAtShow);
        VideoRun run;
        VideoAdService::Get().Show(c.placement, run.Options());
        h.run(0.5);
        // Calling an empty std::function throws, so the rows that have nothing to press must be
        // skipped here.
        if (c.during) c.during(h, env);
        h.frame();
        ASSERT_EQ(run.results.size(), 1u);
        EXPECT_EQ(run.results[0], c.expected);
        EXPECT_EQ(h.find("/VideoAd"), nullptr);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        check(c);
    }
}

TEST(VideoAdService, OneVideoAtATime) {
    Harness h;
    ServiceTestEnv env;
    VideoAdService::Get().Initialize("1234567");
    h.run(kDelay + 0.1);
    VideoRun first, second;
    VideoAdService::Get().Show("rewardedVideo", first.Options());
    // Another placement than the first, so the limit holds for the network as a whole and not for
    // each placement. The refusal is reported within this call, with no frame run, and the first
    // video goes on undisturbed.
    VideoAdService::Get().Show("video", second.Options());
    ASSERT_EQ(second.results.size(), 1u);
    EXPECT_EQ(second.results[0], ShowResult::Failed);
    EXPECT_TRUE(first.results.empty());
    EXPECT_EQ(VideoAdService::Get().shows(), 1);
}

}  // namespace
}  // namespace ct
