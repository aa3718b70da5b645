#pragma once
// Hands a UI object's press, release and click to named methods, as the
// scene binds them (the fire button: a tap fires once, holding fires on).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class EventTrigger : public Component, public PointerHandler {
public:
    static void Describe(Schema<EventTrigger>& s);

    std::vector<ButtonBinding> onPointerDown;
    std::vector<ButtonBinding> onPointerUp;
    std::vector<ButtonBinding> onPointerClick;

    void OnPointerDown(PointerEventData&) override { Run(onPointerDown); }
    void OnPointerUp(PointerEventData&) override { Run(onPointerUp); }
    void OnPointerClick(PointerEventData&) override { Run(onPointerClick); }

private:
    void Run(const std::vector<ButtonBinding>& bindings);
};

}  // namespace ct
