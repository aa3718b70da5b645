/*
 * Counts each request for an ad, then passes it to the ad manager if one is live. Counting comes
 * first, so a request that is dropped still shows in the totals.
 */
#include "gameplay/AdRequests.h"

#include "services/GoogleMobileAdsManager.h"

namespace ct {

AdRequests::Counts AdRequests::counts_;

const AdRequests::Counts& AdRequests::counts() { return counts_; }

void AdRequests::Interstitial() {
    ++counts_.interstitials;
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowInterstitial();
}

void AdRequests::ShowSmallBanner() {
    ++counts_.bannerShows;
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->ShowSmallBanner();
}

void AdRequests::HideSmallBanner() {
    ++counts_.bannerHides;
    if (auto* ads = GoogleMobileAdsManager::Instance.get()) ads->HideSmallBanner();
}

}  // namespace ct
