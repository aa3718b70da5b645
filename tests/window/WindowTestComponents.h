/*
 * Counts button calls and pointer presses and releases in plain integers, so a test can read
 * afterwards which input reached a UI object; nothing here sets them back to zero.
 */
#pragma once
// Small components the window fixtures bind their buttons to.
#include "platform/core/Component.h"
#include "platform/core/Schema.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class WindowTestRecorder : public Component {
public:
    static void Describe(Schema<WindowTestRecorder>& s);
    int count = 0;
    void Count() { ++count; }
};

class WindowTestHold : public Component, public PointerHandler {
public:
    static void Describe(Schema<WindowTestHold>&) {}
    int downs = 0, ups = 0;
    void OnPointerDown(PointerEventData&) override { ++downs; }
    void OnPointerUp(PointerEventData&) override { ++ups; }
};

}  // namespace ct
