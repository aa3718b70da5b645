/*
 * Runs each placement through a small state machine: Load starts a timed wait, BeginFrame turns it
 * into Ready or Failed once the time is due, Show moves Ready to Showing, and Ended starts the
 * next load. Initialize must come first, since it creates the placements. overlay_ marks the video
 * on screen and blocks a second one. An engine reset returns everything to the state before
 * Initialize.
 */
#include "platform/packages/ads/VideoAdService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AdServiceOverlay.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "platform/packages/ads/ServiceSettings.h"

namespace ct {

const char* ToString(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: return "Failed";
        case ShowResult::Skipped: return "Skipped";
        case ShowResult::Finished: return "Finished";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

namespace {
constexpr const char* kOverlayRoot = "VideoAd";
}

VideoAdService& VideoAdService::Get() {
    static VideoAdService service;
    return service;
}

VideoAdService::VideoAdService() { Engine::Get().AddSystem(this); }
VideoAdService::~VideoAdService() { Engine::Get().RemoveSystem(this); }

void VideoAdService::Initialize(const std::string& gameId) {
    // Tested before the initialized check, so an empty id throws even on a repeated call.
    // Otherwise a repeated call changes nothing and keeps the first game id.
    if (gameId.empty()) throw std::invalid_argument("the video network needs a game id");
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    placements_.clear();
    for (const std::string& id : ServiceSettings::Get().GetStrings("video.placements")) {
        // Empty and repeated ids are dropped, so Find has at most one match for an id.
        if (id.empty() || Find(id)) continue;
        placements_.push_back({id});
        Load(placements_.back());
    }
}

// The pointer goes into the vector and stays valid until placements_ is refilled or cleared, which
// Initialize and SceneUnloading do.
VideoAdService::Placement* VideoAdService::Find(const std::string& id) {
    for (auto& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

const VideoAdService::Placement* VideoAdService::Find(const std::string& id) const {
    for (auto& p : placements_)
        if (p.id == id) return &p;
    return nullptr;
}

// The due time is absolute and on unscaled time, so slowing or pausing game time does not hold a
// load back. A request at 10 s with a delay of 2 s is due at 12 s; a negative delay counts as
// zero.
void VideoAdService::Load(Placement& p) {
    p.state = State::Loading;
    ++p.requests;
    p.due = Time::unscaledTime + std::max(0.0f, ServiceSettings::Get().GetFloat("ads.loadDelaySeconds"));
}

int VideoAdService::loadRequests(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    return p ? p->requests : 0;
}

bool VideoAdService::IsReady() const { return IsReady(ServiceSettings::Get().GetString("video.defaultPlacement")); }

bool VideoAdService::IsReady(const std::string& placementId) const {
    const Placement* p = Find(placementId);
    return initialized_ && p && p->state == State::Ready;
}

void VideoAdService::Show() { Show(ServiceSettings::Get().GetString("video.defaultPlacement"), {}); }
void VideoAdService::Show(const std::string& placementId) { Show(placementId, {}); }

// A Failed answer comes inside this call, while Finished and Skipped come later, when the overlay
// closes. An unknown placement is never ready, so p is not null beyond the first check.
void VideoAdService::Show(const std::string& placementId, ShowOptions options) {
    auto callback = std::move(options.resultCallback);
    Placement* p = Find(placementId);
    if (!IsReady(placementId) || overlay_) {
        Log::Debug("video placement \"" + placementId + "\" cannot show now");
        if (callback) callback(ShowResult::Failed);
        return;
    }
    if (!ServiceSettings::Get().GetBool("network.reachable")) {
        // The impression has to be reported as it starts; the video is
        // spent either way.
        Load(*p);
        if (callback) callback(ShowResult::Failed);
        return;
    }
    p->state = State::Showing;
    AnalyticsService::Get().LogEvent(AnalyticsService::kEventAdImpression, AnalyticsService::kParameterAdUnit,
                                     gameId_ + "/" + placementId);
    AdServiceOverlay::Layout layout;
    layout.look = AdServiceOverlay::Look::Video;
    layout.rootName = kOverlayRoot;
    // The count before the increment picks the card, so the first show gets card 0; refused shows
    // do not advance it.
    layout.card = shows_++;
    layout.videoSeconds = ServiceSettings::Get().GetFloat("ads.videoSeconds");
    AdServiceOverlay* overlay = AdServiceOverlay::Open(layout);
    overlay_ = overlay;
    // Captures the id and not the Placement pointer, because a reset may clear the vector while
    // the overlay is open. Ended looks the placement up again.
    overlay->onClosed = [this, placementId, callback](AdServiceOverlay::Outcome outcome) {
        Ended(placementId, outcome == AdServiceOverlay::Outcome::Finished ? ShowResult::Finished : ShowResult::Skipped,
              callback);
    };
}

void VideoAdService::Ended(const std::string& placementId, ShowResult result,
                           const std::function<void(ShowResult)>& callback) {
    // Cleared, and the reload started, before the callback runs, so the callback may show another
    // ready placement at once. The Showing test leaves alone a placement that was rebuilt in the
    // meantime.
    overlay_ = nullptr;
    if (Placement* p = Find(placementId); p && p->state == State::Showing) Load(*p);
    if (callback) callback(result);
}

void VideoAdService::BeginFrame() {
    if (!initialized_) return;
    const auto& settings = ServiceSettings::Get();
    for (auto& p : placements_) {
        // The tiny margin keeps rounding in the sum of time and delay from costing an extra frame.
        if (p.state != State::Loading || Time::unscaledTime + 1e-9 < p.due) continue;
        // Both settings are read when the load falls due, not when it was requested, so a change
        // during the wait decides the outcome.
        const bool filled = settings.GetBool("network.reachable") && settings.GetBool("video.fill");
        p.state = filled ? State::Ready : State::Failed;
        if (!filled) Log::Debug("video placement \"" + p.id + "\" failed to load");
    }
}

void VideoAdService::SceneUnloading(Scene& scene) {
    // Only an engine reset unloads the kept-objects scene: start over.
    if (&scene != &Engine::Get().persistent()) return;
    initialized_ = false;
    gameId_.clear();
    placements_.clear();
    overlay_ = nullptr;
    shows_ = 0;
}

}  // namespace ct
