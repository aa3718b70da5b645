/*
 * Resolves anchors and offsets into a pixel rect by recursing up to the outermost rect, which is
 * measured against the screen. Nothing is cached, so a changed parent, window or canvas scale
 * shows in the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"

namespace ct {

void RectTransform::Describe(Schema<RectTransform>& s) {
    s.field("anchorMin", &RectTransform::anchorMin)
        .field("anchorMax", &RectTransform::anchorMax)
        .field("offsetMin", &RectTransform::offsetMin)
        .field("offsetMax", &RectTransform::offsetMax);
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::ScreenRect() const {
    Rect parent{0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)};
    float scale = 1;
    GameObject* p = gameObject().parent();
    RectTransform* pr = nullptr;
    // Ancestors without a rect are passed over.
    for (; p; p = p->parent())
        if ((pr = p->GetComponent<RectTransform>())) break;
    if (pr) parent = pr->ScreenRect();
    if (Canvas* c = canvas()) scale = c->scaleFactor();
    // The parent rect is already in pixels, so only the offsets are scaled. Centred in a 1920-wide
    // parent at scale 1.5, offsets -100 and 100 give x from 810 to 1110.
    float x0 = parent.x + anchorMin.x * parent.w + offsetMin.x * scale;
    float y0 = parent.y + anchorMin.y * parent.h + offsetMin.y * scale;
    float x1 = parent.x + anchorMax.x * parent.w + offsetMax.x * scale;
    float y1 = parent.y + anchorMax.y * parent.h + offsetMax.y * scale;
    return {x0, y0, x1 - x0, y1 - y0};
}

void RectTransform::SetAnchored(Vec2 anchor, Vec2 centreOffset, Vec2 size) {
    anchorMin = anchorMax = anchor;
    offsetMin = {centreOffset.x - size.x / 2, centreOffset.y - size.y / 2};
    offsetMax = {centreOffset.x + size.x / 2, centreOffset.y + size.y / 2};
}

}  // namespace ct
