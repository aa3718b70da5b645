#pragma once
// Where a UI object sits: anchors as fractions of the parent rect (0,0 top
// left, 1,1 bottom right) plus offsets in canvas units (scaled by the
// canvas scale factor).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class Canvas;

class RectTransform : public Component {
public:
    static void Describe(Schema<RectTransform>& s);

    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};  // left, top
    Vec2 offsetMax{0, 0};  // right, bottom

    // Screen pixels, top-left origin.
    Rect ScreenRect() const;
    Canvas* canvas() const;
    // Places a fixed-size rect at an anchor point (pivot at its centre).
    void SetAnchored(Vec2 anchor, Vec2 centreOffset, Vec2 size);
};

}  // namespace ct
