#include "platform/ui/UIEventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace ct {

UIEventSystem& UIEventSystem::Get() {
    static UIEventSystem sys;
    static bool added = (Engine::Get().AddSystem(&sys), true);
    (void)added;
    return sys;
}

static void WalkUi(GameObject& go, Canvas& canvas, const std::function<void(GameObject&, Canvas&)>& fn) {
    if (!go.activeInHierarchy() || go.destroying()) return;
    Canvas* own = go.GetComponent<Canvas>();
    Canvas& c = own ? *own : canvas;
    fn(go, c);
    for (size_t i = 0; i < go.children().size(); ++i) WalkUi(*go.children()[i], c, fn);
}

// Where an object stands in the draw order of its scene: the child index at
// each level from the root, so sorting these keys gives hierarchy order.
static std::vector<size_t> HierarchyKey(const GameObject& go) {
    std::vector<size_t> key;
    for (const GameObject* o = &go; o; o = o->parent()) {
        const auto& siblings = o->parent() ? o->parent()->children() : o->scene()->roots();
        size_t i = 0;
        while (i < siblings.size() && siblings[i].get() != o) ++i;
        key.push_back(i);
    }
    std::reverse(key.begin(), key.end());
    return key;
}

void UIEventSystem::ForEachInDrawOrder(const std::function<void(GameObject&, Canvas&)>& fn) {
    struct Root {
        Canvas* canvas;
        GameObject* go;
        bool persistent;
        std::vector<size_t> key;
    };
    std::vector<Root> roots;
    Scene* persistent = &Engine::Get().persistent();
    for (Canvas* c : Canvas::Enabled()) {
        GameObject& go = c->gameObject();
        if (!go.activeInHierarchy() || go.destroying() || go.isTemplate() || !go.scene()) continue;
        // Nested canvases are drawn with their parent.
        bool nested = false;
        for (GameObject* p = go.parent(); p && !nested; p = p->parent())
            if (auto* pc = p->GetComponent<Canvas>(); pc && pc->enabled()) nested = true;
        if (nested) continue;
        roots.push_back({c, &go, go.scene() == persistent, HierarchyKey(go)});
    }
    // Scene order first (the active scene, then the kept objects), as a walk
    // of the hierarchy would find them; then the canvases' sorting order.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        if (a.persistent != b.persistent) return !a.persistent;
        return a.key < b.key;
    });
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Root& a, const Root& b) { return a.canvas->sortingOrder < b.canvas->sortingOrder; });
    for (auto& r : roots) WalkUi(*r.go, *r.canvas, fn);
}

static bool TakesPointer(GameObject& go) {
    if (go.GetComponent<Button>() || go.GetComponent<Slider>()) return true;
    if (auto* img = go.GetComponent<Image>(); img && img->raycastTarget && img->color.a > 0.01f) return true;
    for (auto& c : go.components())
        if (dynamic_cast<PointerHandler*>(c.get())) return true;
    return false;
}

GameObject* UIEventSystem::HitTest(Vec2 screen) {
    GameObject* top = nullptr;
    ForEachInDrawOrder([&](GameObject& go, Canvas&) {
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt || !TakesPointer(go)) return;
        if (rt->ScreenRect().Contains(screen)) top = &go;
    });
    return top;
}

// The nearest handler at or above the hit object, as a click on a label
// inside a button presses the button.
static PointerHandler* HandlerFor(GameObject* go, Component** owner) {
    for (; go; go = go->parent()) {
        for (auto& c : go->components())
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->isActiveAndEnabled()) {
                *owner = c.get();
                return h;
            }
    }
    return nullptr;
}

void UIEventSystem::UiEvents() {
    bool down = Input::GetMouseButton(0);
    Vec2 pos = Input::mousePosition();
    // What lies under the pointer matters only where a press starts or
    // ends; the walk over the UI is skipped on every other frame.
    Ref<GameObject> hover = down != wasDown_ ? HitTest(pos) : nullptr;
    data_.delta = pos - data_.position;
    data_.position = pos;
    Component* owner = nullptr;
    if (down && !wasDown_) {
        pressed_ = hover;
        dragging_ = false;
        data_.pressPosition = pos;
        if (PointerHandler* h = HandlerFor(pressed_.get(), &owner)) {
            pressed_ = &owner->gameObject();
            h->OnPointerDown(data_);
        }
    } else if (down && pressed_) {
        if (PointerHandler* h = HandlerFor(pressed_.get(), &owner)) {
            if (!dragging_ && (pos - data_.pressPosition).x * (pos - data_.pressPosition).x +
                                      (pos - data_.pressPosition).y * (pos - data_.pressPosition).y >
                                  4.0f) {
                dragging_ = true;
                h->OnBeginDrag(data_);
            }
            if (dragging_ && (data_.delta.x != 0 || data_.delta.y != 0)) h->OnDrag(data_);
        }
    } else if (!down && wasDown_) {
        if (PointerHandler* h = HandlerFor(pressed_.get(), &owner)) {
            h->OnPointerUp(data_);
            if (dragging_) h->OnEndDrag(data_);
            // A click is a release over the object that was pressed.
            Component* hoverOwner = nullptr;
            if (HandlerFor(hover.get(), &hoverOwner) == h) h->OnPointerClick(data_);
        }
        pressed_ = nullptr;
        dragging_ = false;
    }
    wasDown_ = down;
}

}  // namespace ct
