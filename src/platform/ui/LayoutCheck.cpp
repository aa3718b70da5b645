#include "platform/ui/LayoutCheck.h"

#include <cmath>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEventSystem.h"

namespace ct {
namespace {

LayoutCheck::TextFits& Fits() {
    static LayoutCheck::TextFits fits;
    return fits;
}

// A shown UI object as the checks see it: its rect now and at the
// reference size, both in canvas units from the screen's top left.
struct Item {
    GameObject* go = nullptr;
    Rect now, ref;         // canvas units
    Rect blockRef;         // the largest panel or group it belongs to, at the reference size
    Rect pixels;           // the rect on screen now
    float scale = 1;       // pixels per unit now
    bool control = false;  // something a click or a tap works
    bool reachable = false;
    bool panel = false;            // a picture other things sit on
    bool rigid = false;            // the same size in units now as at the reference size
    bool blocks = false;           // a picture that takes the pointer from what lies under it
    GameObject* screen = nullptr;  // the outermost object under the canvas it belongs to
    std::string text;
    float textPx = 0;  // the size the text is drawn at, in pixels
    Rect textPixels;   // where it is laid out
};

// A drag area or a backdrop: no control to aim at, no panel to sit on.
bool FullScreen(const Rect& r, float w, float h) { return r.w * r.h >= 0.6f * w * h; }
bool Covers(const Rect& r, Vec2 screen) { return r.w >= screen.x * 0.95f && r.h >= screen.y * 0.95f; }

// Buttons (greyed ones too: they still take room), sliders the player can
// move, and whatever else takes presses (the driving buttons). A slider
// that only shows a value is a bar, not a control.
bool IsControl(GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->enabled()) continue;
        if (auto* s = dynamic_cast<Slider*>(c.get())) {
            if (s->interactable) return true;
        } else if (dynamic_cast<PointerHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

bool InsideControl(GameObject& go) {
    for (GameObject* p = go.parent(); p; p = p->parent())
        if (IsControl(*p)) return true;
    return false;
}

Rect Units(const Rect& px, float scale) { return {px.x / scale, px.y / scale, px.w / scale, px.h / scale}; }

bool Inside(const Rect& a, const Rect& b, float slack) {
    return a.x >= b.x - slack && a.y >= b.y - slack && a.x + a.w <= b.x + b.w + slack && a.y + a.h <= b.y + b.h + slack;
}

float Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool Related(const GameObject* a, const GameObject* b) {
    for (const GameObject* p = a; p; p = p->parent())
        if (p == b) return true;
    for (const GameObject* p = b; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// The text an object draws and where: a label's own, or the caption a
// button's picture draws on itself (sized from its rect, as drawn).
void ReadText(GameObject& go, Item& it) {
    if (auto* t = go.GetComponent<Text>(); t && t->enabled() && !t->text.empty() && t->color.a > 0.01f) {
        it.text = t->text;
        it.textPx = t->fontSize * it.scale;
        it.textPixels = it.pixels;
        return;
    }
    auto* img = go.GetComponent<Image>();
    if (!img || !img->enabled() || img->caption.empty()) return;
    const Rect& r = it.pixels;
    it.text = img->caption;
    if (!img->sprite.empty()) {
        it.textPx = std::min(r.h * 0.2f, 24 * it.scale);
        it.textPixels = {r.x, r.y + r.h - it.textPx * 1.35f, r.w, it.textPx * 1.2f};
    } else {
        it.textPx = std::min(r.h * 0.42f, 34 * it.scale);
        it.textPixels = {r.x + r.w * 0.05f, r.y, r.w * 0.9f, r.h};
    }
}

// The object's ancestors that have rects, nearest first, up to (not
// including) its canvas.
std::vector<GameObject*> RectAncestors(GameObject& go) {
    std::vector<GameObject*> out;
    for (GameObject* p = go.parent(); p && !p->GetComponent<Canvas>(); p = p->parent())
        if (p->GetComponent<RectTransform>()) out.push_back(p);
    return out;
}

Vec2 SizeInUnits(GameObject& go) {
    auto* rt = go.GetComponent<RectTransform>();
    Canvas* c = rt->canvas();
    const float s = c ? c->scaleFactor() : 1;
    const Rect r = rt->ScreenRect();
    return {r.w / s, r.h / s};
}

std::vector<Item> ShownItems() {
    std::vector<Item> items;
    std::vector<std::vector<Vec2>> sizesNow;  // the ancestors' sizes now, per item
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        auto* rt = go.GetComponent<RectTransform>();
        if (!rt || !canvas.enabled() || canvas.alpha < 0.01f) return;
        Item it;
        it.go = &go;
        it.pixels = rt->ScreenRect();
        it.scale = canvas.scaleFactor();
        it.now = Units(it.pixels, it.scale);
        it.control = IsControl(go);
        auto* img = go.GetComponent<Image>();
        it.panel = img && img->enabled() && img->color.a > 0.05f;
        it.blocks = img && img->enabled() && img->raycastTarget && !it.control && !InsideControl(go);
        ReadText(go, it);
        if (!it.control && !it.panel && it.text.empty()) return;
        const std::vector<GameObject*> chain = RectAncestors(go);
        it.screen = chain.empty() ? go.parent() : chain.back();
        std::vector<Vec2> sizes;
        for (GameObject* a : chain) sizes.push_back(SizeInUnits(*a));
        sizesNow.push_back(std::move(sizes));
        items.push_back(std::move(it));
    });
    // The same objects at the size the screens are laid out for. The block
    // a thing moves with is its outermost run of ancestors that keep their
    // size (a stretching panel is no block).
    Canvas::LayoutAt reference(static_cast<int>(Canvas::kReference.x), static_cast<int>(Canvas::kReference.y), 1);
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        it.ref = it.go->GetComponent<RectTransform>()->ScreenRect();
        it.rigid = std::fabs(it.ref.w - it.now.w) < 1 && std::fabs(it.ref.h - it.now.h) < 1;
        it.blockRef = it.ref;
        const std::vector<GameObject*> chain = RectAncestors(*it.go);
        for (size_t k = 0; k < chain.size() && chain[k] != it.screen; ++k) {
            const Rect r = chain[k]->GetComponent<RectTransform>()->ScreenRect();
            if (std::fabs(r.w - sizesNow[i][k].x) >= 1 || std::fabs(r.h - sizesNow[i][k].y) >= 1) break;
            it.blockRef = r;
        }
    }
    // A control is within reach unless a picture drawn over it (a popup's
    // backdrop) takes the pointer at its centre; one control over another
    // is the overlap check's business.
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        it.reachable = it.control;
        for (size_t j = i + 1; j < items.size() && it.reachable; ++j)
            if (items[j].blocks && items[j].pixels.Contains(it.pixels.Center()) && !Related(it.go, items[j].go))
                it.reachable = false;
    }
    // A thing laid on a panel it is not a child of (a row of buttons on a
    // card beside it) moves with that panel's block as well.
    for (size_t i = 0; i < items.size(); ++i)
        for (size_t j = 0; j < i; ++j) {
            const Item& p = items[j];
            Item& it = items[i];
            if (p.panel && p.rigid && p.screen == it.screen && !Covers(p.ref, Canvas::kReference) &&
                Inside(it.ref, p.ref, 1) && p.ref.w * p.ref.h > it.blockRef.w * it.blockRef.h)
                it.blockRef = p.ref;
        }
    return items;
}

// Distances to the left, right, top and bottom edges of the screen.
struct Edges {
    float d[4];
};
Edges EdgesOf(const Rect& r, float w, float h) { return {{r.x, w - r.x - r.w, r.y, h - r.y - r.h}}; }

}  // namespace

void LayoutCheck::SetTextFits(TextFits fits) { Fits() = std::move(fits); }
bool LayoutCheck::measuresText() { return static_cast<bool>(Fits()); }

std::vector<std::string> LayoutCheck::Run() {
    const std::vector<Item> items = ShownItems();
    const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    const Rect window{0, 0, W, H};
    std::vector<std::string> faults;
    auto fault = [&](const std::string& what, const Item& it, const std::string& more = {}) {
        faults.push_back("layout: " + what + ": " + it.go->Path() + more);
    };
    auto size = [](const Rect& r) {
        std::ostringstream s;
        s << " (" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.w) << "x" << std::lround(r.h)
          << ")";
        return s.str();
    };

    static constexpr const char* kEdgeNames[4] = {"left", "right", "top", "bottom"};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& it = items[i];
        const bool wide = FullScreen(it.pixels, W, H);
        if (it.control && !wide) {
            if (!Inside(it.pixels, window, 0.5f)) fault("control outside the window", it, size(it.pixels));
            if (std::min(it.pixels.w, it.pixels.h) < kMinControlPixels) fault("control too small", it, size(it.pixels));
        }
        if (!it.text.empty()) {
            if (!Inside(it.textPixels, window, 0.5f)) fault("text outside the window", it, size(it.textPixels));
            if (Fits() && !Fits()(it.text, it.textPx, it.textPixels.w, it.textPixels.h))
                fault("text does not fit", it, size(it.textPixels) + " \"" + it.text.substr(0, 40) + "\"");
        }
        // What lies in an edge's band at the reference size keeps its
        // distance from that edge (a corner's from both), unless it is part
        // of a block across the middle of the screen that stays centred (a
        // tall menu, a wide bar).
        if (!wide && (it.control || !it.text.empty())) {
            const Vec2 ref0 = Canvas::kReference, now0{W / it.scale, H / it.scale};
            const Edges ref = EdgesOf(it.ref, ref0.x, ref0.y);
            const Edges now = EdgesOf(it.now, now0.x, now0.y);
            for (int e = 0; e < 4; ++e) {
                const float mine = ref.d[e], opposite = ref.d[e ^ 1];
                if (mine > kEdgeBand || mine > opposite * 0.5f) continue;
                const bool across = e < 2 ? it.blockRef.x < ref0.x / 2 && it.blockRef.x + it.blockRef.w > ref0.x / 2
                                          : it.blockRef.y < ref0.y / 2 && it.blockRef.y + it.blockRef.h > ref0.y / 2;
                const float refCentre = e < 2 ? it.ref.Center().x - ref0.x / 2 : it.ref.Center().y - ref0.y / 2;
                const float nowCentre = e < 2 ? it.now.Center().x - now0.x / 2 : it.now.Center().y - now0.y / 2;
                if (across && std::fabs(nowCentre - refCentre) <= 2) continue;
                if (std::fabs(now.d[e] - mine) > 2)
                    fault(std::string("drifted from the ") + kEdgeNames[e] + " edge", it,
                          " (" + std::to_string(std::lround(mine)) + " units at 1280x720, " +
                              std::to_string(std::lround(now.d[e])) + " now)");
            }
        }
        for (size_t j = 0; j < items.size(); ++j) {
            const Item& other = items[j];
            if (j == i) continue;
            // Laid on a panel of its own screen (drawn before it) at the
            // reference size, it stays on it.
            if (j < i && other.panel && other.screen == it.screen && !Covers(other.ref, Canvas::kReference) &&
                (it.control || !it.text.empty()) && Inside(it.ref, other.ref, 1) && !Inside(it.now, other.now, 1))
                fault("left its panel", it, " " + other.go->Path());
            if (j > i && it.reachable && other.reachable && !wide && !FullScreen(other.pixels, W, H) &&
                !Related(it.go, other.go) && Overlap(it.pixels, other.pixels) > 1)
                fault("controls overlap", it, " " + other.go->Path());
        }
    }
    return faults;
}

const std::vector<LayoutCheck::Size>& LayoutCheck::Sizes() {
    static const std::vector<Size> sizes = {{1280, 720, 1},  {1920, 1080, 1}, {1024, 768, 1},     {1280, 800, 1},
                                            {2560, 1080, 1}, {3840, 2160, 1}, {1920, 1080, 1.5f}, {1280, 720, 0.8f}};
    return sizes;
}

std::vector<std::string> LayoutCheck::RunAtSizes() {
    std::vector<std::string> all;
    for (const Size& size : Sizes()) {
        Canvas::LayoutAt at(size.width, size.height, size.uiScale);
        const std::string prefix = std::to_string(size.width) + "x" + std::to_string(size.height) + " at " +
                                   std::to_string(std::lround(size.uiScale * 100)) + "% ";
        for (std::string& f : Run()) all.push_back(prefix + f);
    }
    return all;
}

uint64_t LayoutCheck::ShownSignature() {
    // FNV-1a over the shown objects' addresses, in draw order.
    uint64_t h = 1469598103934665603ull;
    UIEventSystem::ForEachInDrawOrder([&](GameObject& go, Canvas& canvas) {
        if (!canvas.enabled()) return;
        const auto p = reinterpret_cast<uintptr_t>(&go);
        for (int i = 0; i < 8; ++i) h = (h ^ ((p >> (i * 8)) & 0xff)) * 1099511628211ull;
    });
    return h;
}

}  // namespace ct
