#pragma once
// A horizontal slider; dragging sets its value between min and max.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class Slider : public Component, public PointerHandler {
public:
    static void Describe(Schema<Slider>& s);
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    bool interactable = true;
    float normalizedValue() const;
    void SetFromScreenX(float x);
    void OnPointerDown(PointerEventData& e) override { SetFromScreenX(e.position.x); }
    void OnDrag(PointerEventData& e) override { SetFromScreenX(e.position.x); }
};

}  // namespace ct
