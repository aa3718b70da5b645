#pragma once
// The moments a full-screen ad must not cut into: a screen fade, a dialogue,
// a storyboard. Their components join while they are on screen, and an
// interstitial asked for meanwhile waits until none is
// (GoogleMobileAdsManager::ShowInterstitial).
#include "platform/core/Behaviour.h"
#include "platform/core/HolderSet.h"

namespace ct {

class AdHold {
public:
    // Holds for as long as `holder` is active and enabled: call it from the
    // holder's OnEnable (a holder that comes back joins again).
    static void Join(Behaviour& holder);
    // A holder on screen now, or null.
    static Behaviour* Holding();

private:
    static HolderSet& Holders();
};

}  // namespace ct
