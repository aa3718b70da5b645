#pragma once
// Components that want pointer events (press, release, drag, click) on
// their UI rect derive from this as well as from Component.
#include "platform/core/Math.h"

namespace ct {

struct PointerEventData {
    Vec2 position;
    Vec2 delta;
    Vec2 pressPosition;
    int button = 0;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace ct
