#pragma once
// The house ad on screen, made of the engine's own UI objects in the kept
// objects' scene so both front ends draw it and tests can press it: a
// banner strip, an interstitial with a close button, or a video with a
// countdown in real time (the game may be paused under it) and a skip
// button that turns into a close button once the video has played.
#include <functional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/packages/ads/AdServiceAd.h"

namespace ct {

class Text;

class AdServiceOverlay : public Behaviour {
public:
    enum class Look { Banner = 0, Interstitial, Video };
    enum class Outcome { Closed, Skipped, Finished };

    struct Layout {
        Look look = Look::Interstitial;
        std::string rootName;   // the overlay's root object, e.g. "AdInterstitial"
        std::string unitLabel;  // small print naming the ad unit
        float videoSeconds = 0;
        AdPosition position = AdPosition::Top;
    };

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

private:
    void Build(const Layout& layout);
    Routine PlayVideo(float seconds);
    void Finish(Outcome outcome);

    Look look_ = Look::Interstitial;
    Ref<Text> countdown_;
    Ref<GameObject> skip_;
    Ref<GameObject> close_;
    bool watched_ = false;
    bool reported_ = false;
};

}  // namespace ct
