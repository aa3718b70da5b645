#pragma once
// The city's asks for ads, in one place: each is handed to the ad manager
// when one is live (and dropped when none is), and counted, so the city's
// own throttles can be seen without an ad network behind them.
namespace ct {

class AdRequests {
public:
    static void Interstitial();
    static void ShowSmallBanner();
    static void HideSmallBanner();

    struct Counts {
        int interstitials = 0;
        int bannerShows = 0;
        int bannerHides = 0;
    };
    // Since the process started; callers compare before and after.
    static const Counts& counts();

private:
    static Counts counts_;
};

}  // namespace ct
