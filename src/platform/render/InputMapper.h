#pragma once
// Feeds SDL's events to the engine's input: keys and pad buttons through
// the player's bindings (ControlBindings: by default arrows and WASD drive,
// Space is the handbrake; the D-pad moves like the arrows, A confirms like
// Enter, B and Start go back like Esc, X is the handbrake), the mouse as
// the pointer and the single touch, the wheel, and the controller's sticks
// (left stick steers, triggers drive and brake, the right stick aims; the
// right shoulder fires in the zombie yard). While a binding is being
// captured the next press goes to it and nowhere else.
#include <SDL.h>

#include <array>

#include "platform/core/Math.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"

namespace ct {

class InputMapper {
public:
    InputMapper() = default;
    ~InputMapper();
    InputMapper(const InputMapper&) = delete;
    InputMapper& operator=(const InputMapper&) = delete;

    // Opens the controllers already plugged in.
    void Open();
    void Close();
    void Handle(const SDL_Event& e);
    // Window pixels to screen pixels (the drawable can be larger than the
    // window on high-density displays).
    void SetPixelScale(Vec2 scale) { pixelScale_ = scale; }

    static Key KeyFor(SDL_Scancode code);
    static SDL_Scancode ScancodeFor(Key key);
    static constexpr float kStickDeadZone = 0.15f;

private:
    void OpenController(int deviceIndex);
    void UpdateAxes();
    void HandleKey(const SDL_KeyboardEvent& key, bool down);
    void HandlePadButton(SDL_GameControllerButton button, bool down);
    // Two keys bound to one action: the action is held while either is.
    void FeedAction(Action a, bool down);

    SDL_GameController* controller_ = nullptr;
    Vec2 pixelScale_{1, 1};
    std::array<int, ControlBindings::kActions> held_{};
    float stickX_ = 0, stickY_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
};

}  // namespace ct
