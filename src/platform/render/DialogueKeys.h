#pragma once
// Keyboard and controller shortcuts for on-screen buttons: Enter (or A)
// presses the shown dialogue's next / yes button, Esc (or B) its back,
// close, resume, no or pause button. Only shown, interactable buttons that a
// click at their centre would reach count, so a button covered by a panel
// is never pressed through it; among those the best word wins, then the one
// drawn on top.
// The press is the button's own Press(), the same as a click.
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace ct {

class Button;

class DialogueKeys : public EngineSystem {
public:
    void UiEvents() override;

    // The button a shortcut would press now, or null. `confirm` selects
    // Enter's words, otherwise Esc's.
    static Button* Target(bool confirm);
    // "yesPlay" -> {"yes", "play"}; "Back_Btn2" -> {"back", "btn"}.
    static std::vector<std::string> Words(const std::string& name);
};

}  // namespace ct
