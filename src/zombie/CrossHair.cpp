#include "zombie/CrossHair.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace ct {

void CrossHair::Describe(Schema<CrossHair>& s) { s.field("canvas", &CrossHair::canvas); }

void CrossHair::Awake() { rectTransform = gameObject().GetComponent<RectTransform>(); }

void CrossHair::OnDrag(PointerEventData& e) {
    RectTransform* rect = rectTransform.get();
    if (!rect) return;
    const Canvas* c = canvas.get();
    const float scale = c ? c->scaleFactor() : 1.0f;
    if (!(scale > 0)) return;
    const Vec2 move = e.delta * (1.0f / scale);
    rect->offsetMin = rect->offsetMin + move;
    rect->offsetMax = rect->offsetMax + move;
}

static ComponentRegistration<CrossHair> reg("CrossHair");

}  // namespace ct
