/*
 * Runs one fade per showing: OnEnable restores the image's alpha and starts Fade, which lowers it
 * frame by frame and then swaps the objects.
 */
#include "camera/FadeAndShow.h"

#include "platform/core/Activation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "services/AdHold.h"

namespace ct {

void FadeAndShow::Describe(Schema<FadeAndShow>& s) {
    s.field("duration", &FadeAndShow::duration).field("showWhenDone", &FadeAndShow::showWhenDone);
}

void FadeAndShow::OnEnable() {
    AdHold::Join(*this);
    if (Image* image = gameObject().GetComponent<Image>()) {
        // Negative means not yet read. The alpha is kept from the first showing only, because a
        // finished fade leaves the image at 0.
        if (startAlpha_ < 0) startAlpha_ = image->color.a;
        image->color.a = startAlpha_;
    }
    StartRoutine(Fade());
}

Routine FadeAndShow::Fade() {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::deltaTime;
        if (Image* image = gameObject().GetComponent<Image>())
            image->color.a = startAlpha_ * (1 - Clamp01(duration > 0 ? elapsed / duration : 1));
    }
    SetActive(showWhenDone, true);
    gameObject().SetActive(false);
}

}  // namespace ct
