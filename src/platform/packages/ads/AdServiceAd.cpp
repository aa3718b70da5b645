/*
 * Runs one ad through its states and ties it to its overlay. A load moves it to Loading and queues
 * it with AdService, whose later DeliverLoad makes it Loaded or Failed. A full-screen ad then goes
 * through Showing to Used and needs a new load before it can show again. A banner stays Loaded
 * while on screen; its visibility comes from wantVisible_ together with the state, and
 * RefreshBanner brings the strip in line after changes to either. Destroyed is final.
 */
#include "platform/packages/ads/AdServiceAd.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/packages/ads/AdService.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/packages/ads/ServiceSettings.h"

namespace ct {

namespace {
// How each format appears: the overlay look and the name of its root object.
struct FormatRow {
    AdServiceOverlay::Look look;
    const char* rootName;
};
// Indexed by the AdFormat value, so the rows must keep the order of that enum.
constexpr FormatRow kFormats[kAdFormatCount] = {
    {AdServiceOverlay::Look::Banner, "AdBanner"},
    {AdServiceOverlay::Look::Interstitial, "AdInterstitial"},
    {AdServiceOverlay::Look::Video, "AdRewardedVideo"},
};
}  // namespace

AdServiceAd::AdServiceAd(AdFormat format, std::string unitId, AdPosition position, Vec2 inset)
    : format_(format), unitId_(std::move(unitId)), position_(position), inset_(inset) {}

// An overlay outlives a dropped ad harmlessly: its handlers only hold a
// weak reference back.
AdServiceAd::~AdServiceAd() = default;

// An empty handler is skipped.
void AdServiceAd::Raise(const std::function<void()>& handler) {
    // Copy: a handler may unsubscribe itself or replace this ad.
    if (auto h = handler) h();
}

void AdServiceAd::LoadAd(const AdServiceRequest& request, const std::string& unitId) {
    if (state_ == State::Destroyed) throw std::logic_error("load of a destroyed ad");
    unitId_ = unitId;
    LoadAd(request);
}

// Loading again is allowed from Loaded, Failed and Used; a Loaded full-screen ad cannot be shown
// until the new answer arrives. The ad must be owned by a shared_ptr, or shared_from_this throws.
void AdServiceAd::LoadAd(const AdServiceRequest&) {
    if (state_ == State::Destroyed) throw std::logic_error("load of a destroyed ad");
    if (state_ == State::Showing) throw std::logic_error("load of an ad that is on screen");
    if (unitId_.empty()) throw std::invalid_argument("load without an ad unit id");
    state_ = State::Loading;
    AdService::Get().Schedule(shared_from_this());
}

void AdServiceAd::DeliverLoad(bool filled, const std::string& reason) {
    // Drops answers nobody waits for: the ad was destroyed meanwhile, or two loads were queued and
    // the first answer already settled the state.
    if (state_ != State::Loading) return;
    if (!filled) {
        // The state changes before the handler runs, so the handler may call LoadAd at once to
        // retry.
        state_ = State::Failed;
        Log::Debug("ad " + unitId_ + " failed to load: " + reason);
        if (auto h = events.failedToLoad) h(reason);
        return;
    }
    state_ = State::Loaded;
    // The strip is brought up before the event, so a loaded handler that calls Hide acts on a
    // strip that already exists.
    if (format_ == AdFormat::Banner) RefreshBanner();
    Raise(events.loaded);
}

void AdServiceAd::Show() {
    if (state_ == State::Destroyed) throw std::logic_error("show of a destroyed ad");
    if (format_ == AdFormat::Banner) {
        wantVisible_ = true;
        RefreshBanner();
        return;
    }
    if (state_ != State::Loaded) return;
    // Set before the opening event, so a Show call from that handler returns at the check above
    // and the ad is not counted twice.
    state_ = State::Showing;
    const FormatRow& row = kFormats[static_cast<int>(format_)];
    AdServiceOverlay::Layout layout;
    layout.look = row.look;
    layout.rootName = row.rootName;
    layout.card = AdService::Get().CountShow(format_, unitId_);
    layout.videoSeconds = ServiceSettings::Get().GetFloat("ads.videoSeconds");
    Raise(events.opening);
    AdServiceOverlay* overlay = AdServiceOverlay::Open(layout);
    overlay_ = overlay;
    std::weak_ptr<AdServiceAd> self = weak_from_this();
    // The outcome is ignored: the reward hangs on onVideoEnd, not on how the overlay was closed.
    overlay->onClosed = [self](AdServiceOverlay::Outcome) {
        if (auto ad = self.lock()) ad->OverlayClosed();
    };
    if (format_ == AdFormat::RewardedVideo) {
        overlay->onVideoEnd = [self] {
            if (auto ad = self.lock()) ad->VideoEnded();
        };
        Raise(events.started);
    }
}

// Runs when the video ends, before the player closes the overlay, so rewarded comes ahead of
// closed. A skipped video raises closed only.
void AdServiceAd::VideoEnded() {
    if (state_ == State::Showing) Raise(events.rewarded);
}

void AdServiceAd::OverlayClosed() {
    if (state_ != State::Showing) return;
    // State and overlay are settled before the event, so a closed handler can load the next ad
    // straight away.
    state_ = State::Used;
    overlay_ = nullptr;
    Raise(events.closed);
}

void AdServiceAd::Hide() {
    if (format_ != AdFormat::Banner) return;
    // The wish outlasts loads: a banner hidden before its answer arrives stays off until Show is
    // called.
    wantVisible_ = false;
    RefreshBanner();
}

bool AdServiceAd::bannerVisible() const {
    AdServiceOverlay* o = overlay_.get();
    return o && o->bannerShown();
}

void AdServiceAd::RefreshBanner() {
    const bool show = wantVisible_ && state_ == State::Loaded;
    AdServiceOverlay* o = overlay_.get();
    if (!show) {
        if (o) o->HideBanner();
        return;
    }
    // A strip already up is left alone, so reloading a visible banner does not count another show.
    if (o && o->bannerShown()) return;
    // Counts each return to the screen, even one that catches the strip fading out; in that case
    // ShowBanner keeps the old card and the new number goes unused.
    const int card = AdService::Get().CountShow(format_, unitId_);
    if (o) {
        o->ShowBanner(card);
        return;
    }
    AdServiceOverlay::Layout layout;
    layout.look = AdServiceOverlay::Look::Banner;
    layout.rootName = kFormats[0].rootName;
    layout.card = card;
    layout.position = position_;
    layout.inset = inset_;
    overlay_ = AdServiceOverlay::Open(layout);
}

void AdServiceAd::Destroy() {
    if (state_ == State::Destroyed) return;
    state_ = State::Destroyed;
    // Clearing the handlers means no closed event follows. A load still queued is dropped by the
    // state check in DeliverLoad.
    events = {};
    if (AdServiceOverlay* o = overlay_.get()) Engine::Get().Destroy(&o->gameObject());
    overlay_ = nullptr;
}

}  // namespace ct
