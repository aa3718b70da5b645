#include "zombie/EventTrigger.h"

#include "platform/core/GameObject.h"

namespace ct {

void EventTrigger::Describe(Schema<EventTrigger>& s) {
    s.field("onPointerDown", &EventTrigger::onPointerDown)
        .field("onPointerUp", &EventTrigger::onPointerUp)
        .field("onPointerClick", &EventTrigger::onPointerClick);
}

void EventTrigger::Run(const std::vector<ButtonBinding>& bindings) {
    if (!gameObject().activeInHierarchy() || destroying()) return;
    // Copy: a handler may change these bindings or remove this object.
    auto calls = bindings;
    for (auto& b : calls)
        if (Component* c = b.target.get(); c && b.method) b.method->call(*c, b.arg);
}

}  // namespace ct
