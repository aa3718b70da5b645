#pragma once
// The player's key and pad-button bindings: each named action (drive,
// steer, handbrake, back, confirm, next item) is fed to the game as one of
// its keys, from whichever keys and pad buttons are bound to it. Keys are
// named as the window's key names ("Up", "W", "Left Shift"), pad buttons as
// the controller's ("a", "dpup", "start").
//
// Rebinding captures: after BeginCapture the next key (or pad button)
// offered becomes the action's only binding on that device, unless another
// action holds it (refused, with the reason in message()). Escape ends a
// keyboard capture unchanged; the front end's own keys cannot be bound.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/lang/Phrase.h"

namespace ct {

enum class Action {
    DriveUp,
    DriveDown,
    SteerLeft,
    SteerRight,
    Handbrake,
    Back,
    Confirm,
    NextItem,
    QuickRestart,
    Count
};
enum class BindDevice { Keyboard, Gamepad };

class ControlBindings {
public:
    static constexpr size_t kActions = static_cast<size_t>(Action::Count);
    static constexpr size_t kSlots = 2;  // bindings per action and device
    using Slots = std::array<std::string, kSlots>;

    static const char* ActionName(Action a);   // "driveUp": the settings file
    static const char* ActionLabel(Action a);  // "Accelerate / up": the settings screen
    static std::optional<Action> ActionFromName(std::string_view name);
    static Key GameKey(Action a);  // what the action is fed to the game as

    static const Slots& Bound(Action a, BindDevice d);
    static const Slots& Default(Action a, BindDevice d);
    // "Up / W", or "none".
    static Phrase Describe(Action a, BindDevice d);
    // The action `name` is bound to on `d`, if any.
    static std::optional<Action> ActionFor(BindDevice d, std::string_view name);
    // Sets an action's bindings as stored; false (nothing changed) when one
    // is held by another action or is a reserved key.
    static bool Set(Action a, BindDevice d, const Slots& names);

    static void BeginCapture(Action a, BindDevice d);
    static void CancelCapture();
    static std::optional<std::pair<Action, BindDevice>> capturing();
    // The front end offers each key or pad-button press while capturing;
    // true when the press was taken (bound, refused or cancelled), so it
    // goes no further.
    static bool Offer(BindDevice d, std::string_view name);
    static const std::string& message();   // the last capture's outcome, in English
    static const Phrase& messagePhrase();  // and to show

    static void ResetToDefaults();
    static uint64_t revision();                    // grows with each change of a binding
    static bool IsReserved(std::string_view key);  // the front end's F3, F11, F12

    static void Reset();  // defaults, no capture, no message (tests, engine reset)

private:
    static void Tell(Phrase what);
};

}  // namespace ct
