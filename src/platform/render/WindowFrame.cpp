/*
 * Reads back the drawn frame and queues made-up mouse, key and controller events in SDL, where the
 * window loop's next poll finds them. The size used for reading is the one given at construction,
 * so a WindowFrame serves the frame it was made for.
 */
#include "platform/render/WindowFrame.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/InputMapper.h"

namespace ct {

Pixels WindowFrame::Capture() const { return Screenshot::Capture(width_, height_); }

bool WindowFrame::Save(const std::filesystem::path& file, std::string& error) const {
    return Screenshot::SavePng(Capture(), file, error);
}

void WindowFrame::PushMouseMove(Vec2 p) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = static_cast<Sint32>(p.x);
    e.motion.y = static_cast<Sint32>(p.y);
    SDL_PushEvent(&e);
}

void WindowFrame::PushMouseButton(Vec2 p, bool down) {
    // The motion goes first, so the pointer is already at p when the button event is handled.
    PushMouseMove(p);
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(p.x);
    e.button.y = static_cast<Sint32>(p.y);
    SDL_PushEvent(&e);
}

void WindowFrame::PushKey(Key key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = InputMapper::ScancodeFor(key);
    e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
    SDL_PushEvent(&e);
}

bool WindowFrame::PushGamepad(const std::string& name, float value) {
    SDL_Event e{};
    SDL_GameControllerAxis axis = SDL_GameControllerGetAxisFromString(name.c_str());
    if (axis != SDL_CONTROLLER_AXIS_INVALID) {
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        // Clamping keeps the product within Sint16: 1 becomes 32767, -1 becomes -32767 and 0.5
        // becomes 16384.
        e.caxis.value = static_cast<Sint16>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
        return SDL_PushEvent(&e) == 1;
    }
    // Tried once the name is no axis. False can also mean that SDL did not queue the event,
    // because SDL_PushEvent returns 1 on success alone.
    SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
    if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
    e.type = value > 0.5f ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = value > 0.5f ? SDL_PRESSED : SDL_RELEASED;
    return SDL_PushEvent(&e) == 1;
}

}  // namespace ct
