#pragma once
// Screen layout checks on a loaded scene: the words on screen under a root
// (labels and captioned pictures) that cover each other, and the buttons a
// popup leaves pressable.
#include <string>
#include <vector>

namespace ct {

class GameObject;

namespace layout {

// "A and B" for each pair of shown words under `root` whose screen rects
// overlap; an object and what lies inside it are never a pair.
std::vector<std::string> OverlappingWords(GameObject& root);

// The shown buttons under `root` but outside `popup` that a click at their
// centre would still press (nothing, when the popup covers them).
std::vector<std::string> PressableOutside(GameObject& root, GameObject& popup);
// The shown buttons under `root` but outside `popup`.
int ButtonsOutside(GameObject& root, GameObject& popup);

}  // namespace layout
}  // namespace ct
