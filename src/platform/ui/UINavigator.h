#pragma once
// Works every menu, panel and popup without a mouse. Arrows / WASD, the
// D-pad and the left stick move a visible focus between the shown
// controls (Tab and Shift+Tab in screen order), Enter / A presses the
// focused one, Esc / B presses the screen's way back. Left and Right move a
// focused slider.
//
// While the player drives, the arrows steer: there is no focus then, Enter
// presses the shown dialogue's next / yes / ok button and Esc its back,
// close, resume, no or pause button, as a driver expects.
//
// Only shown, interactable controls that a click at their centre would
// reach count, so nothing covered by a panel is focused or pressed through
// it. A press is the control's own Press(), the same as a click.
#include <string>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ct {

class Button;

class UINavigator : public EngineSystem {
public:
    static UINavigator& Get();  // registers itself with the engine

    void UiEvents() override;
    void SceneUnloading(Scene&) override;

    // The control that shows the focus ring now, or null (hidden: the
    // pointer was used last, or the player is driving).
    GameObject* Focused() const;
    // The button Enter (`confirm`) or Esc would press by its words, or
    // null: Enter's while driving, Esc's on menus too.
    static Button* Target(bool confirm, bool driving);
    // "yesPlay" -> {"yes", "play"}; "Back_Btn2" -> {"back", "btn"}.
    static std::vector<std::string> Words(const std::string& name);

private:
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    Move ReadMove();
    void Navigate(Move move);
    void EnsureFocus();
    static bool Showing();

    Ref<GameObject> focused_;
    bool shownLastFrame_ = false;
    Move held_ = Move::None;
    double repeatAt_ = 0;
};

}  // namespace ct
