#include "platform/packages/ads/AdServiceOverlay.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct {

void AdServiceOverlay::Describe(Schema<AdServiceOverlay>& s) {
    s.method("Close", &AdServiceOverlay::Close).method("Skip", &AdServiceOverlay::Skip);
}

namespace {

// What each look shows; every text the player sees on a house ad is here.
struct LookRow {
    int sortingOrder;
    const char* title;
    const char* caption;
};
constexpr LookRow kLooks[] = {
    {900, "Ad", "City Trades: every trade, one city"},
    {1000, "Advertisement", "New cars arrive in the City Trades garage every week!"},
    {1000, "Video", "Thanks for watching: it keeps City Trades free"},
};
constexpr const char* kCountdownPrefix = "Video ends in ";
constexpr const char* kVideoOver = "Video complete";
constexpr const char* kSkipLabel = "Skip";
constexpr const char* kCloseLabel = "Close";

// Banner placement: anchor point and the direction the strip is pushed in
// from that anchor, in the order of AdPosition.
struct PositionRow {
    Vec2 anchor;
    Vec2 inward;
};
constexpr PositionRow kPositions[kAdPositionCount] = {
    {{0.5f, 0}, {0, 1}},  {{0.5f, 1}, {0, -1}}, {{0, 0}, {1, 1}},     {{1, 0}, {-1, 1}},
    {{0, 1}, {1, -1}},    {{1, 1}, {-1, -1}},   {{0.5f, 0.5f}, {0, 0}},
};
constexpr Vec2 kBannerSize{480, 75};

GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 offsetMin = {}, Vec2 offsetMax = {}) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->offsetMin = offsetMin;
    rt->offsetMax = offsetMax;
    return go;
}

Text* MakeText(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, const std::string& text,
               float size) {
    GameObject* go = MakeRect(name, parent, anchorMin, anchorMax);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    return t;
}

GameObject* MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, const std::string& label,
                       AdServiceOverlay& target, const std::string& method) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    go->AddComponent<RectTransform>()->SetAnchored(anchor, {-size.x / 2 - 24, size.y / 2 + 24}, size);
    go->AddComponent<Image>()->color = Color(0.95f, 0.76f, 0.31f, 1);
    go->AddComponent<Button>()->AddListener(target, method);
    auto* t = MakeText("Label", go, {0, 0}, {1, 1}, label, 26);
    t->color = Color(0.08f, 0.1f, 0.13f, 1);
    return go;
}

}  // namespace

AdServiceOverlay* AdServiceOverlay::Open(const Layout& layout) {
    GameObject* root = Engine::Get().persistent().CreateObject(layout.rootName);
    root->AddComponent<Canvas>()->sortingOrder = kLooks[static_cast<int>(layout.look)].sortingOrder;
    root->AddComponent<RectTransform>();
    auto* overlay = root->AddComponent<AdServiceOverlay>();
    overlay->Build(layout);
    return overlay;
}

void AdServiceOverlay::Build(const Layout& layout) {
    look_ = layout.look;
    const LookRow& row = kLooks[static_cast<int>(look_)];
    GameObject* root = &gameObject();

    if (look_ == Look::Banner) {
        const int p = static_cast<int>(layout.position);
        const PositionRow& at = kPositions[p >= 0 && p < kAdPositionCount ? p : 0];
        GameObject* strip = Engine::Get().persistent().CreateObject("Strip", root);
        Vec2 centre{at.inward.x * kBannerSize.x / 2, at.inward.y * kBannerSize.y / 2};
        strip->AddComponent<RectTransform>()->SetAnchored(at.anchor, centre, kBannerSize);
        strip->AddComponent<Image>()->color = Color(0.1f, 0.16f, 0.24f, 1);
        MakeText("Tag", strip, {0, 0}, {0.12f, 1}, row.title, 18)->color = Color(0.95f, 0.76f, 0.31f, 1);
        MakeText("Caption", strip, {0.12f, 0}, {1, 0.7f}, row.caption, 22);
        MakeText("Unit", strip, {0.12f, 0.65f}, {1, 1}, layout.unitLabel, 12)->color = Color(0.6f, 0.66f, 0.72f, 1);
        return;
    }

    GameObject* panel = MakeRect("Panel", root, {0, 0}, {1, 1});
    panel->AddComponent<Image>()->color = Color(0.04f, 0.06f, 0.09f, 0.97f);
    MakeText("Title", panel, {0, 0.08f}, {1, 0.2f}, row.title, 40)->color = Color(0.95f, 0.76f, 0.31f, 1);
    MakeText("Caption", panel, {0.1f, 0.35f}, {0.9f, 0.55f}, row.caption, 34);
    MakeText("Unit", panel, {0, 0.9f}, {1, 0.97f}, layout.unitLabel, 14)->color = Color(0.5f, 0.55f, 0.6f, 1);

    GameObject* close = MakeButton("Close", panel, {1, 0}, {140, 56}, kCloseLabel, *this, "Close");
    close_ = close;
    if (look_ == Look::Interstitial) return;

    countdown_ = MakeText("Countdown", panel, {0, 0.6f}, {1, 0.7f}, "", 28);
    skip_ = MakeButton("Skip", panel, {1, 0}, {140, 56}, kSkipLabel, *this, "Skip");
    close->SetActive(false);
    StartRoutine(PlayVideo(layout.videoSeconds));
}

Routine AdServiceOverlay::PlayVideo(float seconds) {
    // At least one wait, even for a zero-length video: the caller hooks up
    // its handlers after the overlay is built.
    double left = std::max(0.0f, seconds);
    do {
        if (Text* t = countdown_.get()) t->text = kCountdownPrefix + std::to_string(static_cast<int>(std::ceil(left))) + " s";
        const double step = std::min(1.0, left);
        co_await WaitRealtime(step);
        left -= step;
    } while (left > 1e-6);
    watched_ = true;
    if (Text* t = countdown_.get()) t->text = kVideoOver;
    if (GameObject* s = skip_.get()) s->SetActive(false);
    if (GameObject* c = close_.get()) c->SetActive(true);
    if (onVideoEnd) onVideoEnd();
}

void AdServiceOverlay::Close() {
    if (look_ == Look::Video) {
        Finish(watched_ ? Outcome::Finished : Outcome::Skipped);
        return;
    }
    Finish(Outcome::Closed);
}

void AdServiceOverlay::Skip() { Finish(watched_ ? Outcome::Finished : Outcome::Skipped); }

void AdServiceOverlay::Finish(Outcome outcome) {
    if (reported_ || look_ == Look::Banner) return;
    reported_ = true;
    auto done = std::move(onClosed);
    onClosed = nullptr;
    onVideoEnd = nullptr;
    // Off screen at once; the objects go at the end of the frame.
    gameObject().SetActive(false);
    Engine::Get().Destroy(&gameObject());
    if (done) done(outcome);
}

}  // namespace ct
