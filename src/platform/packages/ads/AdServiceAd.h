#pragma once
// One ad of the main network: the small banner, an interstitial or the
// network's shared rewarded video. It loads through AdService on the
// service's own schedule, reports through its events (always on the main
// thread, from the engine frame), and shows as a house ad built from UI
// objects: the banner as a strip at its position, the full-screen formats as
// an overlay above everything else.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/packages/ads/AdServiceRequest.h"

namespace ct {

class AdServiceOverlay;

enum class AdFormat { Banner = 0, Interstitial, RewardedVideo };
constexpr int kAdFormatCount = 3;

// Where a banner sits on the screen.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
constexpr int kAdPositionCount = 7;

class AdServiceAd : public std::enable_shared_from_this<AdServiceAd> {
public:
    enum class State { Idle, Loading, Loaded, Failed, Showing, Used, Destroyed };

    // Subscribing is assigning a handler; unsubscribing is clearing it. A
    // banner and an interstitial raise the first five, the rewarded video
    // raises all but leavingApplication.
    struct Events {
        std::function<void()> loaded;
        std::function<void(const std::string& reason)> failedToLoad;
        std::function<void()> opening;
        std::function<void()> closed;
        std::function<void()> leavingApplication;
        std::function<void()> started;
        std::function<void()> rewarded;
    };

    AdServiceAd(AdFormat format, std::string unitId, AdPosition position, Vec2 inset = {});
    ~AdServiceAd();
    AdServiceAd(const AdServiceAd&) = delete;
    AdServiceAd& operator=(const AdServiceAd&) = delete;

    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    AdPosition position() const { return position_; }
    // How far a banner sits in from the edges of its position, in canvas units.
    Vec2 inset() const { return inset_; }
    State state() const { return state_; }

    Events events;

    // Starts a load; the answer comes later through `loaded` or
    // `failedToLoad`. Throws std::logic_error on a destroyed ad or one that
    // is on screen.
    void LoadAd(const AdServiceRequest& request);
    // The rewarded video names its unit at each load.
    void LoadAd(const AdServiceRequest& request, const std::string& unitId);
    bool IsLoaded() const { return state_ == State::Loaded; }

    // Full-screen formats: opens the overlay if loaded, otherwise nothing
    // (an ad is shown once). Banner: shows the strip once loaded; until then
    // the wish is kept.
    void Show();
    // Banner only: hides the strip.
    void Hide();
    bool bannerVisible() const;
    // Takes the ad off screen and ends it; later loads and shows throw.
    void Destroy();

    // The service delivering a load that is due.
    void DeliverLoad(bool filled, const std::string& reason);

private:
    void RefreshBanner();
    void VideoEnded();
    void OverlayClosed();
    static void Raise(const std::function<void()>& handler);

    AdFormat format_;
    std::string unitId_;
    AdPosition position_;
    Vec2 inset_;
    State state_ = State::Idle;
    bool wantVisible_ = true;  // a banner shows itself once loaded
    Ref<AdServiceOverlay> overlay_;
};

}  // namespace ct
