#pragma once
// The on-screen crosshair the player drags with a finger (or the mouse);
// the gun aims through its centre. Without a mouse the I J K L keys or the
// pad's right stick move it; then it stays on the screen.
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class Canvas;
class RectTransform;

class CrossHair : public Behaviour, public PointerHandler {
public:
    static void Describe(Schema<CrossHair>& s);

    Ref<RectTransform> rectTransform;  // its own rect, taken at creation
    Ref<Canvas> canvas;                // the canvas it lies on

    // Screen pixels a second at full stick or a held key.
    static constexpr float kAimSpeed = 700;

    void Awake() override;
    void Update() override;
    // Moves with the finger: the event's movement in pixels, in canvas units.
    void OnDrag(PointerEventData& e) override;
};

}  // namespace ct
