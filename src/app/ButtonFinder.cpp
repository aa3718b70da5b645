/*
 * Matches buttons by the method name in their click bindings and walks the object tree depth
 * first, a parent before its children. Finding and reachability are separate steps: Find does not
 * test what covers a button, so a caller about to press one asks Reachable as well.
 */
#include "app/ButtonFinder.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"

namespace ct {

bool ButtonFinder::Runs(const Button& button, const std::string& method, const char* arg) {
    for (const ButtonBinding& b : button.onClick)
        if (b.method && b.method->name == method && (!arg || b.arg.s == arg)) return true;
    return false;
}

bool ButtonFinder::Reachable(const Button& button) {
    if (!button.interactable || !button.isActiveAndEnabled()) return false;
    auto* rt = button.gameObject().GetComponent<RectTransform>();
    if (!rt) return false;
    if (Canvas* canvas = rt->canvas(); !canvas || !canvas->isActiveAndEnabled()) return false;
    // The topmost hit may be something nested in the button, so its parents are climbed until the
    // button turns up.
    for (GameObject* hit = UIEventSystem::HitTest(rt->ScreenRect().Center()); hit; hit = hit->parent())
        if (hit == &button.gameObject()) return true;
    return false;
}

Button* ButtonFinder::Find(const GameObject* root, const std::string& method, const char* arg) {
    if (!root || !root->activeInHierarchy()) return nullptr;
    if (auto* b = root->GetComponent<Button>(); b && b->interactable && b->enabled() && Runs(*b, method, arg)) return b;
    for (auto& child : root->children())
        if (Button* b = Find(child.get(), method, arg)) return b;
    return nullptr;
}

}  // namespace ct
