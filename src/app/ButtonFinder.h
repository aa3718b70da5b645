#pragma once
// Finds the on-screen button a player would press for a given action: shown,
// interactable and bound to that method (and argument). Reachable says
// whether it is the topmost thing under its centre, so a button behind a
// panel is never pressed through it (a whole-screen walk: ask it only when
// about to press).
#include <string>

namespace ct {

class Button;
class GameObject;

class ButtonFinder {
public:
    // Searches `root` and everything shown under it; null when there is no
    // such button. `arg` (when not null) must equal the binding's text argument.
    static Button* Find(const GameObject* root, const std::string& method, const char* arg = nullptr);
    static bool Reachable(const Button& button);
    static bool Runs(const Button& button, const std::string& method, const char* arg);
};

}  // namespace ct
