#pragma once
// Showing, hiding and asking about objects through a reference that may be
// unset in the scene or point at an object already destroyed: such a
// reference shows nothing and reads as hidden, so scene fields need no
// null check at every use.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace ct {

inline void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
inline void SetActive(const Ref<GameObject>& go, bool active) { SetActive(go.get(), active); }

// The object's own flag, whatever its parents are.
inline bool ActiveSelf(const Ref<GameObject>& go) {
    const GameObject* o = go.get();
    return o && o->activeSelf();
}
// Shown on screen: its own flag and every parent's.
inline bool ActiveInHierarchy(const Ref<GameObject>& go) {
    const GameObject* o = go.get();
    return o && o->activeInHierarchy();
}

// Hides every element, then shows the one at `index`. False when the index
// is outside the list: then nothing is shown, and the caller says so.
inline bool ShowOnly(const std::vector<Ref<GameObject>>& list, int index) {
    for (const auto& element : list) SetActive(element, false);
    if (index < 0 || index >= static_cast<int>(list.size())) return false;
    SetActive(list[index], true);
    return true;
}

}  // namespace ct
