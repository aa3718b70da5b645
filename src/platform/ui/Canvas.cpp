/*
 * Keeps the list of enabled canvases and works out how many pixels one canvas unit takes. The
 * scale is computed afresh on each call from Screen and the UI scale, so LayoutAt can change the
 * result for every canvas just by swapping those globals for its lifetime.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/DisplaySettings.h"
#include "platform/core/Screen.h"

namespace ct {

void Canvas::Describe(Schema<Canvas>& s) {
    s.field("referenceResolution", &Canvas::referenceResolution)
        .field("match", &Canvas::match)
        .field("minimumSize", &Canvas::minimumSize)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("alpha", &Canvas::alpha);
}

namespace {
float uiScaleOverride = 0;  // 0: the player's
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

// The old values are saved before the body overwrites them, so nested instances must end in
// reverse order to restore correctly.
Canvas::LayoutAt::LayoutAt(int w, int h, float uiScale)
    : width_(Screen::width), height_(Screen::height), uiScale_(uiScaleOverride) {
    Screen::width = w;
    Screen::height = h;
    uiScaleOverride = uiScale;
}
Canvas::LayoutAt::~LayoutAt() {
    Screen::width = width_;
    Screen::height = height_;
    uiScaleOverride = uiScale_;
}

float Canvas::scaleFactor() const {
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float byWidth = w / referenceResolution.x, byHeight = h / referenceResolution.y;
    float fit = std::min(byWidth, byHeight);
    if (match >= 0) {
        const float m = std::min(match, 1.0f);  // a blend of the two sides, even in logarithms
        fit = std::exp2(std::log2(byWidth) * (1 - m) + std::log2(byHeight) * m);
    }
    float scale = fit * (uiScaleOverride > 0 ? uiScaleOverride : DisplaySettings::uiScale());
    // Caps enlargement without going below `fit`. At 1920x1080 with UI scale 1.5, fit 1.5 gives
    // 2.25, cut to 1920 / 1152 = 1.67.
    if (minimumSize.x > 0 && minimumSize.y > 0)
        scale = std::min(scale, std::max(fit, std::min(w / minimumSize.x, h / minimumSize.y)));
    // A zero-sized window would give 0 or NaN; returning 1 lets callers divide by the scale.
    return scale > 0 ? scale : 1;
}

}  // namespace ct
