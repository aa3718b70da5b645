#pragma once
// The main ad network, offline: a small banner, interstitials and one shared
// rewarded video, all house ads. Loads are answered after a short delay of
// real time, inside the engine frame, so every event reaches the game on the
// main thread. Whether a load fills depends on the settings
// "network.reachable" and "ads.fill" at the moment it is answered.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/packages/ads/AdServiceAd.h"

namespace ct {

class AdService : public EngineSystem {
public:
    static AdService& Get();

    // Starts the network for an application id. Throws
    // std::invalid_argument for an empty id. Loads before this fail.
    void Initialize(const std::string& appId);
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    // Throw std::invalid_argument for an empty unit id, std::out_of_range
    // for a position outside AdPosition. A banner sits `inset` canvas units
    // in from the edges of its position (clear of the game's own HUD).
    std::shared_ptr<AdServiceAd> CreateBanner(const std::string& unitId, AdPosition position, Vec2 inset = {});
    std::shared_ptr<AdServiceAd> CreateInterstitial(const std::string& unitId);
    // The network's one rewarded video, the same object for every caller.
    std::shared_ptr<AdServiceAd> RewardedVideo();

    // Requests sent and ads put on screen since this run began.
    int loadRequests(AdFormat format) const { return requests_[static_cast<int>(format)]; }
    int shows(AdFormat format) const { return shows_[static_cast<int>(format)]; }

    void BeginFrame() override;
    void SceneUnloading(Scene& scene) override;

private:
    friend class AdServiceAd;
    AdService();
    ~AdService() override;
    void Schedule(const std::shared_ptr<AdServiceAd>& ad);
    // Counts an ad put on screen and reports its unit to analytics (the one
    // place besides the settings where a unit id goes); returns the show's
    // number from 0, which picks its house card.
    int CountShow(AdFormat format, const std::string& unitId);

    struct Pending {
        std::weak_ptr<AdServiceAd> ad;
        double due;
    };
    std::vector<Pending> pending_;
    bool initialized_ = false;
    std::string appId_;
    std::shared_ptr<AdServiceAd> rewarded_;
    std::array<int, kAdFormatCount> requests_{};
    std::array<int, kAdFormatCount> shows_{};
};

}  // namespace ct
