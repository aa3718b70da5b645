/*
 * Late in each frame, the slider's normalized value sets the fill's x scale and x position.
 */
#include "zombie/WorldHealthBar.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace ct {

void WorldHealthBar::Describe(Schema<WorldHealthBar>& s) {
    s.field("slider", &WorldHealthBar::slider)
        .field("fill", &WorldHealthBar::fill)
        .field("width", &WorldHealthBar::width);
}

void WorldHealthBar::LateUpdate() {
    Slider* s = slider.get();
    GameObject* f = fill.get();
    if (!s || !f) return;
    const float share = Clamp01(s->normalizedValue());
    const float length = width * share;
    Vec3 scale = f->transform().localScale();
    scale.x = length > 1e-4f ? length : 1e-4f;
    f->transform().SetLocalScale(scale);
    Vec3 pos = f->transform().localPosition();
    // Shifting by half the lost length keeps a centred fill's left end still: width 2 at share
    // 0.25 gives -0.75.
    pos.x = (length - width) * 0.5f;
    f->transform().SetLocalPosition(pos);
}

}  // namespace ct
