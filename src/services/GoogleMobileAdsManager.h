#pragma once
// The game's one gateway to advertising, kept for the whole process: it
// starts both ad networks once (only with a connection at start-up), keeps
// an interstitial loaded, shows the banner only where the city asks for it,
// and pays the video reward. An interstitial asked for during a screen fade,
// a dialogue or a storyboard (AdHold) opens once that moment is over. Game
// code calls it through `Instance` and goes on at once, whether or not an ad
// is shown:
//
//   if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowInterstitial();
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/ads/AdServiceAd.h"
#include "platform/packages/ads/VideoAdService.h"

namespace ct {

class GoogleMobileAdsManager : public Behaviour {
public:
    static void Describe(Schema<GoogleMobileAdsManager>& s);
    GoogleMobileAdsManager();

    static inline Ref<GoogleMobileAdsManager> Instance;

    // Configuration; a new manager carries the service settings' values.
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string rewardBasedVideoID;
    // At the foot of the screen, above the driving keys' hint line: clear of
    // the city's HUD (title, fuel, coins, map, buttons) and the menu's.
    AdPosition bannerSmallPosition = AdPosition::Bottom;
    Vec2 bannerInset{0, 70};
    std::string androidGameID;

    std::shared_ptr<AdServiceAd> smallbannerView;
    std::shared_ptr<AdServiceAd> interstitial;
    std::shared_ptr<AdServiceAd> rewardBasedVideo;
    bool SmallBannerOnceLoaded = false;
    bool IsAdsInitaize = false;
    bool AdsDestroyed = false;

    void Awake() override;
    void Start() override;

    void CheckInternetAndRequestForBannersIfNotRequestedBefore();
    void InitVideoAds();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void RequestBanner();
    AdServiceRequest CreateAdRequest() const { return {}; }

    void ShowInterstitial();
    void ShowMainRewardedVideo();
    void ShowVideoNetworkAd();
    void Show_Video() { ShowVideoNetworkAd(); }
    void ShowVideoNetworkRewardedAd();
    void Show_Video_Main();
    void Show_RewardedVideo_Video_Main();
    void ShowSmallBanner();
    void HideSmallBanner();
    void DestroyAds();
    void DestroySmallBanner();

    void HandleShowResult(ShowResult result);

    static constexpr const char* kRewardedPlacement = "rewardedVideo";
    static constexpr int kVideoReward = 500;

private:
    bool isInstance() const { return Instance.get() == this; }
    Routine ShowInterstitialWhenFree();
    VideoAdService::ShowOptions RewardedShowOptions();
    void HandleBannerLoaded();
    void GiveReward();

    bool interstitialWaiting_ = false;
};

}  // namespace ct
