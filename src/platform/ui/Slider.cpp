/*
 * Converts between a slider's value and its place along the track, from 0 at minValue to 1 at
 * maxValue.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace ct {

void Slider::Describe(Schema<Slider>& s) {
    s.field("value", &Slider::value)
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("interactable", &Slider::interactable);
}

float Slider::normalizedValue() const {
    // An empty or reversed range reads as 0, which also avoids dividing by zero.
    if (maxValue <= minValue) return 0;
    return Clamp01((value - minValue) / (maxValue - minValue));
}

void Slider::SetFromScreenX(float x) {
    if (!interactable) return;
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // The width is the divisor below.
    if (r.w <= 0) return;
    value = minValue + Clamp01((x - r.x) / r.w) * (maxValue - minValue);
}

}  // namespace ct
