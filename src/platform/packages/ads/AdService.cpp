/*
 * Holds ad load requests in a queue and answers them later from the engine frame. An ad's LoadAd
 * ends in Schedule, which stamps a due time; BeginFrame takes out the due entries and calls
 * DeliverLoad on each ad still alive. The queue holds weak references, so a caller that drops its
 * banner or interstitial also drops the pending answer. The counters and the shared rewarded video
 * last until the engine's persistent scene unloads, which puts the service back to its
 * uninitialised state.
 */
#include "platform/packages/ads/AdService.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/AnalyticsService.h"
#include "platform/packages/ads/ServiceSettings.h"

namespace ct {

AdService& AdService::Get() {
    static AdService service;
    return service;
}

AdService::AdService() { Engine::Get().AddSystem(this); }
AdService::~AdService() { Engine::Get().RemoveSystem(this); }

void AdService::Initialize(const std::string& appId) {
    if (appId.empty()) throw std::invalid_argument("the ad network needs an application id");
    appId_ = appId;
    initialized_ = true;
}

std::shared_ptr<AdServiceAd> AdService::CreateBanner(const std::string& unitId, AdPosition position, Vec2 inset) {
    if (unitId.empty()) throw std::invalid_argument("a banner needs an ad unit id");
    // A cast can put a value outside the enumerators, so the number is checked before it is
    // stored.
    const int p = static_cast<int>(position);
    if (p < 0 || p >= kAdPositionCount)
        throw std::out_of_range("banner position " + std::to_string(p) + " does not exist");
    return std::make_shared<AdServiceAd>(AdFormat::Banner, unitId, position, inset);
}

int AdService::CountShow(AdFormat format, const std::string& unitId) {
    AnalyticsService::Get().LogEvent(AnalyticsService::kEventAdImpression, AnalyticsService::kParameterAdUnit, unitId);
    // Post-increment on a counter per format: the first banner and the first interstitial both get
    // 0, the next interstitial gets 1.
    return shows_[static_cast<int>(format)]++;
}

std::shared_ptr<AdServiceAd> AdService::CreateInterstitial(const std::string& unitId) {
    if (unitId.empty()) throw std::invalid_argument("an interstitial needs an ad unit id");
    return std::make_shared<AdServiceAd>(AdFormat::Interstitial, unitId, AdPosition::Top);
}

std::shared_ptr<AdServiceAd> AdService::RewardedVideo() {
    // Made with an empty unit id, so the one-argument LoadAd throws until a load has named a unit.
    if (!rewarded_) rewarded_ = std::make_shared<AdServiceAd>(AdFormat::RewardedVideo, std::string(), AdPosition::Top);
    return rewarded_;
}

void AdService::Schedule(const std::shared_ptr<AdServiceAd>& ad) {
    ++requests_[static_cast<int>(ad->format())];
    // A negative setting counts as no delay. With 1.5 at time 10 the entry is due at 11.5.
    const double delay = std::max(0.0f, ServiceSettings::Get().GetFloat("ads.loadDelaySeconds"));
    pending_.push_back({ad, Time::unscaledTime + delay});
}

void AdService::BeginFrame() {
    if (pending_.empty()) return;
    // Handlers may request again while we deliver; those wait for their own delay.
    std::vector<Pending> due;
    // The predicate collects as well as removes: due entries are copied out before any handler
    // runs, so a Schedule call from a handler cannot disturb this pass over pending_.
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.ad.expired()) return true;
        // The small tolerance keeps rounding in the sum from pushing an answer back by a frame.
        if (Time::unscaledTime + 1e-9 < p.due) return false;
        due.push_back(p);
        return true;
    });
    if (due.empty()) return;
    const auto& settings = ServiceSettings::Get();
    // Both settings are read once, so a handler that changes them affects the next batch and not
    // the rest of this one.
    const bool reachable = settings.GetBool("network.reachable");
    const bool fill = settings.GetBool("ads.fill");
    for (auto& p : due) {
        // Locked again because a handler earlier in the batch may have released this ad; the lock
        // also keeps it alive during its own delivery.
        auto ad = p.ad.lock();
        if (!ad) continue;
        if (!initialized_) ad->DeliverLoad(false, "the ad network is not initialised");
        else if (!reachable) ad->DeliverLoad(false, "no network connection");
        else if (!fill) ad->DeliverLoad(false, "no fill");
        else ad->DeliverLoad(true, {});
    }
}

void AdService::SceneUnloading(Scene& scene) {
    // The kept-objects scene only goes when the engine resets: the network
    // starts over as it would in a new process.
    if (&scene != &Engine::Get().persistent()) return;
    pending_.clear();
    initialized_ = false;
    appId_.clear();
    // The next RewardedVideo call makes a new object; a caller still holding the old one keeps
    // that one.
    rewarded_.reset();
    requests_ = {};
    shows_ = {};
}

}  // namespace ct
