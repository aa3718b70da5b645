#pragma once
// The house ad on screen, made of the engine's own UI objects in the kept
// objects' scene so both front ends draw it and tests can press it. Each
// shows one of the game's promotion cards (HouseAdCards): the banner as a
// small strip that fades in and out and sits below the scenes' panels, the
// interstitial full-screen with a close button, the video full-screen with
// a countdown in real time (the game may be paused under it) and a skip
// button that turns into a close button once the video has played.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/ads/AdServiceAd.h"

namespace ct {

class Image;
class Text;

class AdServiceOverlay : public Behaviour {
public:
    enum class Look { Banner = 0, Interstitial, Video };
    enum class Outcome { Closed, Skipped, Finished };

    struct Layout {
        Look look = Look::Interstitial;
        std::string rootName;  // the overlay's root object, e.g. "AdInterstitial"
        int card = 0;          // which house card, as HouseAdCards::ForShow
        float videoSeconds = 0;
        AdPosition position = AdPosition::Top;
        Vec2 inset{};  // banner: canvas units in from the edges it is anchored to
    };

    // The banner's canvas: below every scene canvas (they sort at 0 and
    // above), so a scene's dialogue, pause panel or popup covers it.
    static constexpr int kBannerSortingOrder = -10;
    static constexpr float kBannerFadeSeconds = 0.35f;

    static void Describe(Schema<AdServiceOverlay>& s);
    // Builds the overlay at the root of the kept objects' scene.
    static AdServiceOverlay* Open(const Layout& layout);

    // Raised once the video has played to its end.
    std::function<void()> onVideoEnd;
    // Raised once, when the overlay leaves the screen by its buttons.
    std::function<void(Outcome)> onClosed;

    void Close();
    void Skip();
    bool watched() const { return watched_; }
    Look look() const { return look_; }

    // Banner: fades in (showing `card` when it was off screen) or out; the
    // object goes inactive once faded out.
    void ShowBanner(int card);
    void HideBanner();
    // Wanted on screen, fading in or shown.
    bool bannerShown() const;

    void Update() override;

private:
    void Build(const Layout& layout);
    void BuildBanner(const Layout& layout);
    void BuildFullScreen(const Layout& layout);
    void ShowCard(int card);
    Routine PlayVideo(float seconds);
    void Finish(Outcome outcome);

    Look look_ = Look::Interstitial;
    Ref<Image> art_;
    Ref<Image> picture_;
    Ref<Text> headline_;
    Ref<Text> line_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<GameObject> skip_;
    Ref<GameObject> close_;
    bool bannerWanted_ = false;
    bool watched_ = false;
    bool reported_ = false;
};

}  // namespace ct
