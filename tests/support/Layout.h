#pragma once
// Screen layout checks on a loaded scene: the words on screen under a root
// (labels and captioned pictures) that cover each other.
#include <string>
#include <vector>

namespace ct {

class GameObject;

namespace layout {

// "A and B" for each pair of shown words under `root` whose screen rects
// overlap; an object and what lies inside it are never a pair.
std::vector<std::string> OverlappingWords(GameObject& root);

}  // namespace layout
}  // namespace ct
