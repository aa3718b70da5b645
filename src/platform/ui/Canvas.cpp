#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Screen.h"

namespace ct {

void Canvas::Describe(Schema<Canvas>& s) {
    s.field("referenceResolution", &Canvas::referenceResolution)
        .field("sortingOrder", &Canvas::sortingOrder)
        .field("alpha", &Canvas::alpha);
}

namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
}  // namespace

void Canvas::OnEnable() { Registry().push_back(this); }
void Canvas::OnDisable() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::Enabled() { return Registry(); }

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    return std::min(Screen::width / referenceResolution.x, Screen::height / referenceResolution.y);
}

}  // namespace ct
