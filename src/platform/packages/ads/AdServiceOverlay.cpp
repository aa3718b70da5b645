/*
 * Builds a house ad from UI objects in the persistent scene and runs it until it leaves the
 * screen. Open creates the root and Build picks the banner strip or the full-screen card, then
 * ShowCard fills in the pictures and texts. A banner is reused: ShowBanner and HideBanner set a
 * wish, and Update fades towards it. A full-screen ad lives once: its buttons lead through Close
 * or Skip to Finish, which destroys the object and reports the outcome. For a video, PlayVideo
 * runs the countdown and decides when the ad counts as watched.
 */
#include "platform/packages/ads/AdServiceOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/ads/HouseAdCards.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct {

// The buttons find their handlers by these names, so a rename here must also be made in the
// MakeButton calls of BuildFullScreen.
void AdServiceOverlay::Describe(Schema<AdServiceOverlay>& s) {
    s.method("Close", &AdServiceOverlay::Close).method("Skip", &AdServiceOverlay::Skip);
}

namespace {

// What each look adds to its card; with the cards themselves, every text the
// player sees on a house ad.
struct LookRow {
    int sortingOrder;
    const char* tag;
};
// Indexed by the Look value, so the rows follow that enum. Full-screen ads sort at 1000, far above
// the banner's layer.
constexpr LookRow kLooks[] = {
    {AdServiceOverlay::kBannerSortingOrder, N_("Ad")},
    {1000, N_("Ad")},
    {1000, N_("Video")},
};
constexpr const char* kVideoOver = N_("Video complete");
constexpr const char* kSkipLabel = N_("Skip");
constexpr const char* kCloseLabel = N_("Close");

constexpr Color kCardColour{0.11f, 0.15f, 0.2f, 1};
constexpr Color kGold{0.95f, 0.76f, 0.31f, 1};
constexpr Color kInk{0.08f, 0.1f, 0.13f, 1};
constexpr Color kMuted{0.62f, 0.69f, 0.76f, 1};

// Banner placement: anchor point and the direction the strip is pushed in
// from that anchor, in the order of AdPosition.
struct PositionRow {
    Vec2 anchor;
    Vec2 inward;
};
// Vertical positions grow downwards: Top anchors at y 0 and is pushed by +1, Bottom anchors at y 1
// and is pushed by -1. Center has no push, so an inset has no effect there.
constexpr PositionRow kPositions[kAdPositionCount] = {
    {{0.5f, 0}, {0, 1}}, {{0.5f, 1}, {0, -1}}, {{0, 0}, {1, 1}},       {{1, 0}, {-1, 1}},
    {{0, 1}, {1, -1}},   {{1, 1}, {-1, -1}},   {{0.5f, 0.5f}, {0, 0}},
};
constexpr Vec2 kBannerSize{420, 60};
constexpr Vec2 kCardSize{820, 440};

// The anchors are fractions of the parent and the offsets are added to them in canvas units.
// Anchors {0, 0} and {1, 1} with offsets {4, 4} and {-4, -4} fill the parent except for a margin
// of 4.
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin = {},
                     Vec2 offsetMax = {}) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->offsetMin = offsetMin;
    rt->offsetMax = offsetMax;
    return go;
}

// A rect of a fixed size at `topLeft` from the parent's anchor point.
GameObject* MakeBox(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 topLeft, Vec2 size) {
    // With both anchors on one point, the offsets are simply the two corners of the box.
    return MakeRect(name, parent, anchor, anchor, topLeft, {topLeft.x + size.x, topLeft.y + size.y});
}

// takesPointer decides whether the image catches clicks or lets them through to what lies beneath.
Image* AddImage(GameObject* go, Color color, float corner, bool takesPointer) {
    auto* img = go->AddComponent<Image>();
    img->color = color;
    img->cornerRadius = corner;
    img->raycastTarget = takesPointer;
    return img;
}

Text* AddText(GameObject* go, const std::string& text, float size, Color color, TextAlign align = TextAlign::Center) {
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = align;
    return t;
}

// Suits the top right anchor {1, 0} only, since the offset points left and down. For a size of 140
// by 56 the centre lands at (-94, 52), which leaves 24 units to both edges.
GameObject* MakeButton(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, const std::string& label,
                       AdServiceOverlay& target, const std::string& method) {
    GameObject* go = Engine::Get().persistent().CreateObject(name, parent);
    go->AddComponent<RectTransform>()->SetAnchored(anchor, {-size.x / 2 - 24, size.y / 2 + 24}, size);
    AddImage(go, kGold, 10, true);
    go->AddComponent<Button>()->AddListener(target, method);
    AddText(MakeRect("Label", go, {0, 0}, {1, 1}), label, 26, kInk);
    return go;
}

// The little chip that says this is an ad.
void MakeTag(GameObject* parent, Vec2 topLeft, Vec2 size, const char* tag, float fontSize) {
    GameObject* chip = MakeBox("Tag", parent, {0, 0}, topLeft, size);
    AddImage(chip, kGold, size.y / 3, false);
    AddText(MakeRect("Label", chip, {0, 0}, {1, 1}), tag, fontSize, kInk);
}

}  // namespace

AdServiceOverlay* AdServiceOverlay::Open(const Layout& layout) {
    GameObject* root = Engine::Get().persistent().CreateObject(layout.rootName);
    // The canvas has to be there before Build, because BuildBanner fetches it to set its alpha.
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kLooks[static_cast<int>(layout.look)].sortingOrder;
    root->AddComponent<RectTransform>();
    auto* overlay = root->AddComponent<AdServiceOverlay>();
    overlay->Build(layout);
    return overlay;
}

void AdServiceOverlay::Build(const Layout& layout) {
    look_ = layout.look;
    if (look_ == Look::Banner) BuildBanner(layout);
    else BuildFullScreen(layout);
    // Comes last, as it writes to the images and texts that the builders have just made.
    ShowCard(layout.card);
}

void AdServiceOverlay::BuildBanner(const Layout& layout) {
    const int p = static_cast<int>(layout.position);
    // A position outside the table falls back to the first row, Top.
    const PositionRow& at = kPositions[p >= 0 && p < kAdPositionCount ? p : 0];
    GameObject* strip = Engine::Get().persistent().CreateObject("Strip", &gameObject());
    // The centre lies half the strip plus the inset away from the anchor. TopRight with inset {10,
    // 20} gives (-220, 50), so the right edge is 10 units in and the top edge 20 units down.
    const Vec2 centre{at.inward.x * (kBannerSize.x / 2 + layout.inset.x),
                      at.inward.y * (kBannerSize.y / 2 + layout.inset.y)};
    strip->AddComponent<RectTransform>()->SetAnchored(at.anchor, centre, kBannerSize);
    // The banner is a picture, not a control: it never takes a click meant
    // for the game around it.
    AddImage(strip, kCardColour, 12, false);
    GameObject* art = MakeBox("Art", strip, {0, 0}, {6, 6}, {48, 48});
    art_ = AddImage(art, Color::White(), 8, false);
    picture_ = AddImage(MakeRect("Picture", art, {0, 0}, {1, 1}, {4, 4}, {-4, -4}), Color::White(), 0, false);
    line_ = AddText(MakeBox("Line", strip, {0, 0}, {64, 4}, {308, 52}), "", 17, Color::White(), TextAlign::Left);
    MakeTag(strip, {380, 6}, {34, 20}, kLooks[0].tag, 13);
    // Off until shown, then fading in.
    gameObject().GetComponent<Canvas>()->alpha = 0;
    // With the alpha at 0 and the wish set, Update does the fade in.
    bannerWanted_ = true;
}

void AdServiceOverlay::BuildFullScreen(const Layout& layout) {
    GameObject* panel = MakeRect("Panel", &gameObject(), {0, 0}, {1, 1});
    // Covers the whole screen and takes the pointer, so clicks beside the card do not reach the
    // game below.
    AddImage(panel, {0.03f, 0.04f, 0.06f, 0.94f}, 0, true);
    // Minus half the card size from the centre anchor, here (-410, -220), centres the card.
    GameObject* card = MakeBox("Card", panel, {0.5f, 0.5f}, {-kCardSize.x / 2, -kCardSize.y / 2}, kCardSize);
    AddImage(card, kCardColour, 18, true);
    GameObject* art = MakeBox("Art", card, {0, 0}, {28, 28}, {340, 384});
    art_ = AddImage(art, Color::White(), 14, false);
    picture_ = AddImage(MakeRect("Picture", art, {0, 0}, {1, 1}, {30, 40}, {-30, -40}), Color::White(), 0, false);
    MakeTag(card, {396, 36}, {look_ == Look::Video ? 96.0f : 64.0f, 30}, kLooks[static_cast<int>(look_)].tag, 20);
    headline_ = AddText(MakeBox("Headline", card, {0, 0}, {396, 84}, {396, 64}), "", 46, kGold, TextAlign::Left);
    line_ = AddText(MakeBox("Line", card, {0, 0}, {396, 156}, {396, 120}), "", 30, Color::White(), TextAlign::Left);

    GameObject* close = MakeButton("Close", panel, {1, 0}, {140, 56}, kCloseLabel, *this, "Close");
    close_ = close;
    // An interstitial can be closed at once and has no countdown, bar or skip button; those
    // references stay empty.
    if (look_ == Look::Interstitial) return;

    countdown_ = AddText(MakeBox("Countdown", panel, {0.5f, 0.5f}, {-kCardSize.x / 2, kCardSize.y / 2 + 14},
                                 {kCardSize.x, 40}),
                         "", 26, kMuted);
    // The card ends 220 units below the centre; the countdown takes 234 to 274 and this bar 282 to
    // 294.
    GameObject* track = MakeBox("Progress", panel, {0.5f, 0.5f}, {-kCardSize.x / 2, kCardSize.y / 2 + 62},
                                {kCardSize.x, 12});
    AddImage(track, {0.23f, 0.27f, 0.33f, 1}, 6, false);
    progress_ = AddImage(MakeRect("Fill", track, {0, 0}, {1, 1}), kGold, 6, false);
    progress_->fillAmount = 0;
    skip_ = MakeButton("Skip", panel, {1, 0}, {140, 56}, kSkipLabel, *this, "Skip");
    // Skip and close share one spot, so just one of them is active at a time.
    close->SetActive(false);
    // Started after everything else is built, since the routine drives the countdown, the bar and
    // both buttons.
    StartRoutine(PlayVideo(layout.videoSeconds));
}

// Parts that a look does not have are skipped: the banner has no headline and shows the line
// alone.
void AdServiceOverlay::ShowCard(int card) {
    const HouseAdCard& c = HouseAdCards::ForShow(card);
    if (Image* art = art_.get()) art->color = c.backdrop;
    if (Image* picture = picture_.get()) picture->sprite = c.sprite;
    if (Text* headline = headline_.get()) headline->text = c.headline;
    if (Text* line = line_.get()) line->text = c.line;
}

void AdServiceOverlay::ShowBanner(int card) {
    if (look_ != Look::Banner) return;
    // A banner caught fading out keeps its card; one off screen takes the next.
    if (!gameObject().activeSelf()) ShowCard(card);
    bannerWanted_ = true;
    // Must follow the activeSelf check above, which tells an off-screen strip from one still
    // fading.
    gameObject().SetActive(true);
}

void AdServiceOverlay::HideBanner() {
    // Only drops the wish; Update fades the strip and then switches the object off.
    if (look_ == Look::Banner) bannerWanted_ = false;
}

// True from the first moment of the fade in and false as soon as a fade out starts, whatever the
// alpha is.
bool AdServiceOverlay::bannerShown() const { return bannerWanted_ && gameObject().activeInHierarchy(); }

void AdServiceOverlay::Update() {
    if (look_ != Look::Banner) return;
    Canvas* canvas = gameObject().GetComponent<Canvas>();
    if (!canvas) return;
    // Real time: the banner fades the same while the game is paused.
    const float step = Time::unscaledDeltaTime / kBannerFadeSeconds;
    canvas->alpha = std::clamp(canvas->alpha + (bannerWanted_ ? step : -step), 0.0f, 1.0f);
    // The object is kept, inactive, for the next ShowBanner.
    if (!bannerWanted_ && canvas->alpha <= 0) gameObject().SetActive(false);
}

Routine AdServiceOverlay::PlayVideo(float seconds) {
    // At least one wait, even for a zero-length video: the caller hooks up
    // its handlers after the overlay is built.
    const double total = std::max(0.0f, seconds);
    // Counts down in steps of at most a second. For 2.5 s the label reads 3, 2, 1 and the bar
    // stands at 0, 0.4 and 0.8, with waits of 1, 1 and 0.5 s.
    double left = total;
    do {
        if (Text* t = countdown_.get()) t->Set(Say("Video ends in {0} s").Num(static_cast<int>(std::ceil(left))));
        // A zero length would divide by zero, so the bar stays empty until the end.
        if (Image* bar = progress_.get()) bar->fillAmount = total > 0 ? static_cast<float>(1 - left / total) : 0;
        const double step = std::min(1.0, left);
        co_await WaitRealtime(step);
        // The loop stops at a tiny remainder rather than at exact zero, so rounding cannot add
        // another round.
        left -= step;
    } while (left > 1e-6);
    // Set before the close button appears and before the handler runs, so closing from here on
    // reports Finished.
    watched_ = true;
    if (Text* t = countdown_.get()) t->text = kVideoOver;
    if (Image* bar = progress_.get()) bar->fillAmount = 1;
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
    // A second press, or a close following a skip, does nothing, so onClosed is raised at most
    // once. A banner never ends this way.
    if (reported_ || look_ == Look::Banner) return;
    reported_ = true;
    // Both handlers are taken off before anything else happens: a skipped video can no longer
    // report its end, and the close handler runs last from a local copy, when the overlay is
    // already off screen.
    auto done = std::move(onClosed);
    onClosed = nullptr;
    onVideoEnd = nullptr;
    // Off screen at once; the objects go at the end of the frame.
    gameObject().SetActive(false);
    Engine::Get().Destroy(&gameObject());
    if (done) done(outcome);
}

}  // namespace ct
