#pragma once
// Turns the pointer into UI events: press, release, click and drag on the
// topmost UI rect under the pointer. Also walks the UI in draw order for the
// renderer and for screen-position clicks in tests.
#include <functional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandler.h"

namespace ct {

class Canvas;

class UIEventSystem : public EngineSystem {
public:
    static UIEventSystem& Get();  // registers itself with the engine

    void UiEvents() override;

    // Active UI objects under active canvases, back to front.
    static void ForEachInDrawOrder(const std::function<void(GameObject&, Canvas&)>& fn);
    // The topmost object that takes the pointer at a screen point.
    static GameObject* HitTest(Vec2 screen);

private:
    Ref<GameObject> pressed_;
    bool wasDown_ = false;
    bool dragging_ = false;
    PointerEventData data_;
};

}  // namespace ct
