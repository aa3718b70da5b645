#pragma once
// Feeds SDL's events to the engine's input: keys (arrows and WASD drive,
// Space is the handbrake), the mouse as the pointer and the single touch,
// the wheel, and game controllers (left stick steers, triggers drive and
// brake, the D-pad moves like the arrows, A confirms like Enter, B and
// Start go back like Esc, the right stick aims and the right shoulder fires
// in the zombie yard).
#include <SDL.h>

#include "platform/core/Math.h"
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

    SDL_GameController* controller_ = nullptr;
    Vec2 pixelScale_{1, 1};
    float stickX_ = 0, stickY_ = 0, leftTrigger_ = 0, rightTrigger_ = 0;
};

}  // namespace ct
