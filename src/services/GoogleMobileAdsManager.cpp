/*
 * Runs two ad sources behind one component that outlives its scene: an ad network for the banner,
 * interstitial and rewarded video, and a separate video network. Awake settles which instance
 * stays, Start sets off both networks if the internet is reachable and requests the first ads, and
 * the show methods then display what is ready. Ad callbacks hold a Ref to the component and test
 * it first, so an answer that comes after its end does nothing. Rewarded videos of both networks
 * pay through GiveReward.
 */
#include "services/GoogleMobileAdsManager.h"

#include <exception>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ads/AdService.h"
#include "platform/packages/ads/ServiceSettings.h"
#include "progress/Currency.h"
#include "progress/Keys.h"
#include "services/AdHold.h"

namespace ct {

void GoogleMobileAdsManager::Describe(Schema<GoogleMobileAdsManager>& s) {
    s.field("appID", &GoogleMobileAdsManager::appID)
        .field("bannerID", &GoogleMobileAdsManager::bannerID)
        .field("interstitialID", &GoogleMobileAdsManager::interstitialID)
        .field("rewardBasedVideoID", &GoogleMobileAdsManager::rewardBasedVideoID)
        .field("bannerSmallPosition", &GoogleMobileAdsManager::bannerSmallPosition)
        .field("bannerInset", &GoogleMobileAdsManager::bannerInset)
        .field("androidGameID", &GoogleMobileAdsManager::androidGameID)
        .field("AdsDestroyed", &GoogleMobileAdsManager::AdsDestroyed)
        .method("ShowInterstitial", &GoogleMobileAdsManager::ShowInterstitial)
        .method("ShowSmallBanner", &GoogleMobileAdsManager::ShowSmallBanner)
        .method("HideSmallBanner", &GoogleMobileAdsManager::HideSmallBanner)
        .method("ShowVideoNetworkRewardedAd", &GoogleMobileAdsManager::ShowVideoNetworkRewardedAd)
        .method("ShowVideoNetworkAd", &GoogleMobileAdsManager::ShowVideoNetworkAd)
        .method("Show_Video", &GoogleMobileAdsManager::Show_Video)
        .method("Show_Video_Main", &GoogleMobileAdsManager::Show_Video_Main)
        .method("Show_RewardedVideo_Video_Main", &GoogleMobileAdsManager::Show_RewardedVideo_Video_Main)
        .method("ShowMainRewardedVideo", &GoogleMobileAdsManager::ShowMainRewardedVideo)
        .method("DestroyAds", &GoogleMobileAdsManager::DestroyAds);
}

namespace {

constexpr const char* kNoGameId = "The video network cannot start without a game id.";
constexpr const char* kUnsupported = "The video network does not support this platform.";
constexpr const char* kAlreadyStarted = "The video network is already initialised.";
constexpr const char* kVideoFailed = "Video failed to show.";
constexpr const char* kVideoSkipped = "Video was skipped.";

// The ad libraries may throw from any request or show; that must never stop
// the game, so it is dropped here with a line for whoever reads the log.
template <class F>
void Guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Warning(std::string("ads: ") + what + ": " + e.what());
    } catch (...) {
        // Something thrown that is not a std::exception carries no text to log.
        Log::Warning(std::string("ads: ") + what + " failed");
    }
}

}  // namespace

GoogleMobileAdsManager::GoogleMobileAdsManager() {
    const auto& settings = ServiceSettings::Get();
    appID = settings.GetString("ads.appId");
    bannerID = settings.GetString("ads.bannerId");
    interstitialID = settings.GetString("ads.interstitialId");
    rewardBasedVideoID = settings.GetString("ads.rewardedId");
    androidGameID = settings.GetString("video.gameId");
}

void GoogleMobileAdsManager::Awake() {
    AdsDestroyed = false;
    // The first instance wins. A later one destroys its own object and must return before it can
    // take over Instance.
    if (Instance && !isInstance()) {
        Engine::Get().Destroy(&gameObject());
        return;
    }
    Instance = this;
    Engine::Get().DontDestroyOnLoad(gameObject());
}

void GoogleMobileAdsManager::Start() {
    // A duplicate is already on its way out; Start still reaches it once.
    if (!isInstance()) return;
    SmallBannerOnceLoaded = false;
    CheckInternetAndRequestForBannersIfNotRequestedBefore();
}

// Separates one-time work from repeatable work: the networks are started once, while the banner
// part may run again until a banner has loaded. Offline it returns before touching a flag, so a
// later call can still do the full start.
void GoogleMobileAdsManager::CheckInternetAndRequestForBannersIfNotRequestedBefore() {
    if (!ServiceSettings::Get().GetBool("network.reachable")) return;
    if (!IsAdsInitaize) {
        Guarded("video network start", [&] { InitVideoAds(); });
        Guarded("ad network start", [&] { AdService::Get().Initialize(appID); });
        RequestInterstitial();
        RequestRewardBasedVideo();
        // Reached even when a guarded step threw, so the start is tried once and not on each call.
        IsAdsInitaize = true;
    }
    if (!SmallBannerOnceLoaded) RequestBanner();
}

void GoogleMobileAdsManager::InitVideoAds() {
    VideoAdService& video = VideoAdService::Get();
    if (androidGameID.empty()) {
        Log::Error(kNoGameId);
        return;
    }
    if (!VideoAdService::isSupported()) {
        Log::Warning(kUnsupported);
        return;
    }
    if (video.isInitialized()) {
        Log::Info(kAlreadyStarted);
        return;
    }
    video.Initialize(androidGameID);
}

// Creates a new interstitial and starts its load. Closing the shown ad calls this again, which
// keeps a next one on its way.
void GoogleMobileAdsManager::RequestInterstitial() {
    Guarded("interstitial request", [&] {
        interstitial = AdService::Get().CreateInterstitial(interstitialID);
        Ref<GoogleMobileAdsManager> self(this);
        // Of the interstitial's events only a close matters: a failed load
        // is not retried.
        interstitial->events.closed = [self] {
            if (auto* m = self.get()) m->RequestInterstitial();
        };
        // Loading starts only once the handler is in place, so no event can arrive before it.
        interstitial->LoadAd(CreateAdRequest());
    });
}

void GoogleMobileAdsManager::RequestRewardBasedVideo() {
    Guarded("rewarded video request", [&] {
        rewardBasedVideo = AdService::Get().RewardedVideo();
        Ref<GoogleMobileAdsManager> self(this);
        // The handler is assigned, not added, so a second request does not make one video pay
        // twice.
        rewardBasedVideo->events.rewarded = [self] {
            if (auto* m = self.get()) m->GiveReward();
        };
        rewardBasedVideo->LoadAd(CreateAdRequest(), rewardBasedVideoID);
    });
}

void GoogleMobileAdsManager::RequestBanner() {
    // SmallBannerOnceLoaded stays false while a banner is still loading; without this test, a
    // second call in that time would create a second banner.
    if (smallbannerView) return;
    Guarded("banner request", [&] {
        smallbannerView = AdService::Get().CreateBanner(bannerID, bannerSmallPosition, bannerInset);
        Ref<GoogleMobileAdsManager> self(this);
        smallbannerView->events.loaded = [self] {
            if (auto* m = self.get()) m->HandleBannerLoaded();
        };
        smallbannerView->LoadAd(CreateAdRequest());
    });
}

void GoogleMobileAdsManager::HandleBannerLoaded() {
    // The banner belongs to the city; it stays out of sight until the city
    // asks for it.
    if (!SmallBannerOnceLoaded && smallbannerView) smallbannerView->Hide();
    // Set after the test above, so only the first load hides the banner; a later loaded event
    // leaves one already on screen alone.
    SmallBannerOnceLoaded = true;
}

// Only a video watched to the end pays; the other two results just leave a log line.
void GoogleMobileAdsManager::HandleShowResult(ShowResult result) {
    Guarded("video result", [&] {
        switch (result) {
            case ShowResult::Failed: Log::Error(kVideoFailed); break;
            case ShowResult::Skipped: Log::Warning(kVideoSkipped); break;
            case ShowResult::Finished: GiveReward(); break;
        }
    });
}

void GoogleMobileAdsManager::GiveReward() { Currency::Add(keys::Coins, kVideoReward); }

// The result callback is what makes a video pay. Plain videos are shown without these options, so
// they give no coins.
VideoAdService::ShowOptions GoogleMobileAdsManager::RewardedShowOptions() {
    Ref<GoogleMobileAdsManager> self(this);
    VideoAdService::ShowOptions options;
    options.resultCallback = [self](ShowResult result) {
        if (auto* m = self.get()) m->HandleShowResult(result);
    };
    return options;
}

// Shows the ad at once, or starts one wait if something holds ads back. A call made while no ad is
// loaded is dropped, not queued.
void GoogleMobileAdsManager::ShowInterstitial() {
    if (AdsDestroyed || !interstitial || !interstitial->IsLoaded()) return;
    if (Behaviour* holder = AdHold::Holding()) {
        // Asked again while waiting: still one ad.
        if (interstitialWaiting_) return;
        Log::Debug("ads: interstitial waits for " + holder->gameObject().Path());
        // Set before the routine starts, because the routine clears it; setting it afterwards
        // could undo that.
        interstitialWaiting_ = true;
        StartRoutine(ShowInterstitialWhenFree());
        return;
    }
    Guarded("interstitial show", [&] { interstitial->Show(); });
}

Routine GoogleMobileAdsManager::ShowInterstitialWhenFree() {
    co_await Until([] { return AdHold::Holding() == nullptr; });
    // Cleared before the call, so that ShowInterstitial can start a new wait if a holder is there
    // again. Going through that method also repeats its checks, since the ad may have been
    // destroyed during the wait.
    interstitialWaiting_ = false;
    ShowInterstitial();
}

void GoogleMobileAdsManager::ShowMainRewardedVideo() {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded())
        Guarded("rewarded video show", [&] { rewardBasedVideo->Show(); });
}

void GoogleMobileAdsManager::ShowVideoNetworkAd() {
    if (AdsDestroyed) return;
    Guarded("video show", [&] {
        if (VideoAdService::Get().IsReady()) VideoAdService::Get().Show();
    });
}

void GoogleMobileAdsManager::ShowVideoNetworkRewardedAd() {
    Guarded("rewarded video show", [&] {
        auto options = RewardedShowOptions();
        // If this fails nothing is shown; the fallback to the other network is in
        // Show_RewardedVideo_Video_Main.
        if (!AdsDestroyed && VideoAdService::Get().IsReady(kRewardedPlacement))
            VideoAdService::Get().Show(kRewardedPlacement, std::move(options));
    });
}

// Tries the video network first and the interstitial second. With AdsDestroyed set it also takes
// the second path, but ShowInterstitial returns on the same flag.
void GoogleMobileAdsManager::Show_Video_Main() {
    if (AdsDestroyed || !VideoAdService::Get().IsReady()) {
        ShowInterstitial();
        return;
    }
    Guarded("video show", [&] { VideoAdService::Get().Show(); });
}

// Same order for rewarded videos, with one difference: ShowMainRewardedVideo does not test
// AdsDestroyed, so the fallback can still show while the flag is set.
void GoogleMobileAdsManager::Show_RewardedVideo_Video_Main() {
    if (AdsDestroyed || !VideoAdService::Get().IsReady(kRewardedPlacement)) {
        ShowMainRewardedVideo();
        return;
    }
    Guarded("rewarded video show", [&] { VideoAdService::Get().Show(kRewardedPlacement, RewardedShowOptions()); });
}

// A call before the first load is not remembered; the banner then stays hidden until it is asked
// for again.
void GoogleMobileAdsManager::ShowSmallBanner() {
    if (SmallBannerOnceLoaded && smallbannerView) Guarded("banner show", [&] { smallbannerView->Show(); });
}

void GoogleMobileAdsManager::HideSmallBanner() {
    if (SmallBannerOnceLoaded && smallbannerView) Guarded("banner hide", [&] { smallbannerView->Hide(); });
}

void GoogleMobileAdsManager::DestroySmallBanner() {
    if (!SmallBannerOnceLoaded || !smallbannerView) return;
    smallbannerView->Hide();
    // Handlers go before Destroy, so a late loaded event cannot set SmallBannerOnceLoaded again.
    // With the view and the flag both cleared, RequestBanner can start afresh.
    smallbannerView->events = {};
    smallbannerView->Destroy();
    smallbannerView.reset();
    SmallBannerOnceLoaded = false;
}

// The rewarded video is left in place. Once the interstitial is reset, the null test in
// ShowInterstitial stops later calls, including one from a wait still running, until another is
// requested.
void GoogleMobileAdsManager::DestroyAds() {
    DestroySmallBanner();
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
}

}  // namespace ct
