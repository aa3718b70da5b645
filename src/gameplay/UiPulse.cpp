/*
 * Swings the image's opacity along a cosine in unscaled time, so the pulse goes on while the time
 * scale is 0.
 */
#include "gameplay/UiPulse.h"

#include <cmath>
#include <numbers>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace ct {

void UiPulse::Describe(Schema<UiPulse>& s) {
    s.field("Period", &UiPulse::Period).field("MinAlpha", &UiPulse::MinAlpha).field("MaxAlpha", &UiPulse::MaxAlpha);
}

void UiPulse::OnEnable() { t_ = 0; }

void UiPulse::Update() {
    t_ += Time::unscaledDeltaTime;
    if (Period <= 0) return;
    // Runs from 1 down to 0 and back within one Period: by default alpha is 1 at the start, 0.45
    // after 0.6 s and 1 again at 1.2 s.
    const float wave = 0.5f + 0.5f * std::cos(2 * std::numbers::pi_v<float> * t_ / Period);
    if (Image* img = gameObject().GetComponent<Image>()) img->color.a = MinAlpha + (MaxAlpha - MinAlpha) * wave;
}

}  // namespace ct
