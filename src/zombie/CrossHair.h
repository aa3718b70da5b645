#pragma once
// The on-screen crosshair the player drags with a finger; the gun aims
// through its centre. Nothing keeps it on the screen.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class Canvas;
class RectTransform;

class CrossHair : public Component, public PointerHandler {
public:
    static void Describe(Schema<CrossHair>& s);

    Ref<RectTransform> rectTransform;  // its own rect, taken at creation
    Ref<Canvas> canvas;                // the canvas it lies on

    void Awake() override;
    // Moves with the finger: the event's movement in pixels, in canvas units.
    void OnDrag(PointerEventData& e) override;
};

}  // namespace ct
