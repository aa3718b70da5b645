/*
 * Walks the active objects under a root to answer two questions: which shown words overlap on
 * screen, and which buttons lie outside a popup. Both walks stop at an inactive object, so nothing
 * below it is looked at. Results name objects by path, for use in failure messages.
 */
#include "support/Layout.h"

#include <functional>

#include "app/ButtonFinder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace ct::layout {

namespace {

struct Words {
    GameObject* go;
    Rect rect;
};

bool HasWords(GameObject& go) {
    if (auto* t = go.GetComponent<Text>(); t && !t->text.empty()) return true;
    auto* img = go.GetComponent<Image>();
    return img && img->enabled() && !img->caption.empty();
}

void Collect(GameObject& go, std::vector<Words>& out) {
    if (!go.activeInHierarchy()) return;
    // An object without a RectTransform has no screen rect and is left out, but its children are
    // still visited.
    if (auto* rt = go.GetComponent<RectTransform>(); rt && HasWords(go)) out.push_back({&go, rt->ScreenRect()});
    for (auto& child : go.children()) Collect(*child, out);
}

// Climbs the parents starting at `inner` itself, so an object counts as within itself.
bool Within(const GameObject* inner, const GameObject* outer) {
    for (const GameObject* p = inner; p; p = p->parent())
        if (p == outer) return true;
    return false;
}

// The comparisons are strict, so rects that only touch do not overlap: x 0 with width 10 beside x
// 10 fails at 10 < 10.
bool Overlap(Rect a, Rect b) { return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h; }

void EachButtonOutside(GameObject& go, const GameObject& popup, const std::function<void(Button&)>& f) {
    // Stopping at the popup leaves out its whole subtree.
    if (!go.activeInHierarchy() || &go == &popup) return;
    if (auto* b = go.GetComponent<Button>()) f(*b);
    for (auto& child : go.children()) EachButtonOutside(*child, popup, f);
}

}  // namespace

std::vector<std::string> PressableOutside(GameObject& root, GameObject& popup) {
    std::vector<std::string> out;
    EachButtonOutside(root, popup, [&](Button& b) {
        if (ButtonFinder::Reachable(b)) out.push_back(b.gameObject().Path());
    });
    return out;
}

int ButtonsOutside(GameObject& root, GameObject& popup) {
    int n = 0;
    EachButtonOutside(root, popup, [&](Button&) { ++n; });
    return n;
}

std::vector<std::string> OverlappingWords(GameObject& root) {
    std::vector<Words> all;
    Collect(root, all);
    std::vector<std::string> out;
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            // A caption on a button and the label inside it share space by design, so such pairs
            // are skipped.
            if (Within(all[a].go, all[b].go) || Within(all[b].go, all[a].go)) continue;
            if (Overlap(all[a].rect, all[b].rect)) out.push_back(all[a].go->Path() + " and " + all[b].go->Path());
        }
    return out;
}

}  // namespace ct::layout
