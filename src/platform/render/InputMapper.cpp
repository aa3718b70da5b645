/*
 * Translates SDL events into the game's Input state. Handle sorts the events: keys and pad buttons
 * go through ControlBindings, which can claim a press or name the action it stands for, and
 * FeedAction then sets that action's game key. Stick and trigger values are kept in members, and
 * UpdateAxes merges them into named axes. One controller is open at a time, and its removal clears
 * those values before another one is sought.
 */
#include "platform/render/InputMapper.h"

#include <cmath>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/ControlBindings.h"

namespace ct {
namespace {

// clang-format off
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_LEFT, Key::Left},     {SDL_SCANCODE_RIGHT, Key::Right},   {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},     {SDL_SCANCODE_W, Key::W},           {SDL_SCANCODE_A, Key::A},
    {SDL_SCANCODE_S, Key::S},           {SDL_SCANCODE_D, Key::D},           {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_RETURN, Key::Return}, {SDL_SCANCODE_KP_ENTER, Key::Return},
    {SDL_SCANCODE_TAB, Key::Tab},       {SDL_SCANCODE_LSHIFT, Key::Shift},  {SDL_SCANCODE_RSHIFT, Key::Shift},
    {SDL_SCANCODE_E, Key::E},           {SDL_SCANCODE_F, Key::F},           {SDL_SCANCODE_P, Key::P},
    {SDL_SCANCODE_Q, Key::Q},           {SDL_SCANCODE_R, Key::R},           {SDL_SCANCODE_M, Key::M},
    {SDL_SCANCODE_N, Key::N},           {SDL_SCANCODE_Y, Key::Y},           {SDL_SCANCODE_1, Key::Num1},
    {SDL_SCANCODE_2, Key::Num2},        {SDL_SCANCODE_3, Key::Num3},        {SDL_SCANCODE_4, Key::Num4},
    {SDL_SCANCODE_F1, Key::F1},         {SDL_SCANCODE_F3, Key::F3},         {SDL_SCANCODE_F11, Key::F11},
    {SDL_SCANCODE_F12, Key::F12},       {SDL_SCANCODE_I, Key::I},           {SDL_SCANCODE_J, Key::J},
    {SDL_SCANCODE_K, Key::K},           {SDL_SCANCODE_L, Key::L},
};
// clang-format on

// Controller buttons by the index the game reads them as; the keys they
// stand for come from the bindings.
struct PadButton {
    SDL_GameControllerButton button;
    int index;
};
// Buttons left out of this table can still trigger an action through the bindings; they just set
// no numbered button.
constexpr PadButton kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 0},
    {SDL_CONTROLLER_BUTTON_B, 1},
    {SDL_CONTROLLER_BUTTON_X, 2},
    {SDL_CONTROLLER_BUTTON_Y, 3},
    {SDL_CONTROLLER_BUTTON_START, 6},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 9},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Input::kPadRightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, 11},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14},
};

// A key that an action is fed as, or that an action is bound to by
// default, reaches the game only through the bindings: W rebound away from
// driving no longer drives.
bool ThroughBindingsOnly(Key k) {
    for (size_t i = 0; i < ControlBindings::kActions; ++i) {
        const Action a = static_cast<Action>(i);
        // Checked against the defaults rather than the current bindings, so a key stays reserved
        // after its action has moved elsewhere.
        if (ControlBindings::GameKey(a) == k) return true;
        for (const std::string& n : ControlBindings::Default(a, BindDevice::Keyboard))
            if (!n.empty() && Input::KeyFromName(n) == k) return true;
    }
    return false;
}

// Inside the dead zone the result is 0; outside it the value is passed on without rescaling. The
// clamp is for -32768, which divided by 32767 falls just below -1.
float AxisValue(Sint16 v) {
    float f = static_cast<float>(v) / 32767.0f;
    return std::fabs(f) < InputMapper::kStickDeadZone ? 0.0f : Clamp(f, -1, 1);
}

}  // namespace

InputMapper::~InputMapper() { Close(); }

Key InputMapper::KeyFor(SDL_Scancode code) {
    for (auto& [sc, key] : kKeys)
        if (sc == code) return key;
    return Key::None;
}

// Where several scancodes share a key, the first in the table wins: Key::Return gives the main
// Enter key, not the keypad's, and Key::Shift the left one.
SDL_Scancode InputMapper::ScancodeFor(Key key) {
    for (auto& [sc, k] : kKeys)
        if (k == key) return sc;
    return SDL_SCANCODE_UNKNOWN;
}

void InputMapper::Open() {
    // Stops at the first controller that really opens; a failed attempt leaves controller_ null
    // and the search goes on.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i)
        if (SDL_IsGameController(i)) OpenController(i);
}

void InputMapper::Close() {
    if (controller_) SDL_GameControllerClose(controller_);
    // Clearing the pointer makes a second Close do nothing, for example the one from the
    // destructor.
    controller_ = nullptr;
}

void InputMapper::OpenController(int deviceIndex) {
    controller_ = SDL_GameControllerOpen(deviceIndex);
    if (controller_) Log::Info(std::string("input: game controller ") + SDL_GameControllerName(controller_));
}

void InputMapper::UpdateAxes() {
    Input::SetGamepadAxis("Horizontal", stickX_);
    // Triggers drive and brake; the stick can drive too, whichever is
    // pushed further wins.
    float triggers = rightTrigger_ - leftTrigger_;
    // With the right trigger at 0.8 and the left at 0.1, the triggers give 0.7 and beat a stick at
    // 0.5. On a tie the stick is used.
    Input::SetGamepadAxis("Vertical", std::fabs(triggers) > std::fabs(stickY_) ? triggers : stickY_);
    Input::SetGamepadAxis("Brake", leftTrigger_);
}

// Counts how many inputs hold the action. With two keys bound to it the count goes 1, 2, and
// letting go of one leaves 1, so the game key stays down until both are released.
void InputMapper::FeedAction(Action a, bool down) {
    int& held = held_[static_cast<size_t>(a)];
    // The floor of 0 absorbs a release whose press was never counted, such as one claimed by
    // Offer.
    held = std::max(0, held + (down ? 1 : -1));
    Input::SetKey(ControlBindings::GameKey(a), held > 0);
}

void InputMapper::HandleKey(const SDL_KeyboardEvent& key, bool down) {
    const char* name = SDL_GetScancodeName(key.keysym.scancode);
    // Auto-repeat sends many presses but one release, so counting the repeats would leave the
    // action held.
    if (down && key.repeat) return;
    // The bindings get first claim on a press. When Offer takes it, the game does not see it.
    if (down && ControlBindings::Offer(BindDevice::Keyboard, name)) return;
    if (auto a = ControlBindings::ActionFor(BindDevice::Keyboard, name)) {
        FeedAction(*a, down);
        return;
    }
    Key k = KeyFor(key.keysym.scancode);
    // Reached only when no action is bound to this key. A key reserved for the bindings is dropped
    // here; the others go straight to the game.
    if (k != Key::None && !ThroughBindingsOnly(k)) Input::SetKey(k, down);
}

void InputMapper::HandlePadButton(SDL_GameControllerButton button, bool down) {
    const char* name = SDL_GameControllerGetStringForButton(button);
    // SDL has no name for an unknown button, and the bindings work by name.
    if (!name) return;
    if (down && ControlBindings::Offer(BindDevice::Gamepad, name)) return;
    // The key first: the pad is then the last device used.
    const std::optional<Action> a = ControlBindings::ActionFor(BindDevice::Gamepad, name);
    if (a) FeedAction(*a, down);
    // The numbered button is set whatever the bindings say, in addition to the action's key.
    for (const PadButton& b : kPadButtons)
        if (b.button == button) Input::SetGamepadButton(b.index, down);
    // The handbrake is published as an axis as well, fully on or off. An unbound button leaves `a`
    // empty, which never equals an action.
    if (a == Action::Handbrake) Input::SetGamepadAxis("Handbrake", down ? 1.0f : 0.0f);
}

void InputMapper::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(e.key, e.type == SDL_KEYDOWN); break;
        case SDL_MOUSEMOTION:
            // Position and movement use the same scale, so the pointer and its deltas stay in the
            // same units.
            Input::SetPointerPosition({e.motion.x * pixelScale_.x, e.motion.y * pixelScale_.y});
            Input::AddMouseDelta({e.motion.xrel * pixelScale_.x, e.motion.yrel * pixelScale_.y});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Left is 0, right is 1, and any other mouse button counts as 2.
            int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
            Input::SetPointer({e.button.x * pixelScale_.x, e.button.y * pixelScale_.y}, e.type == SDL_MOUSEBUTTONDOWN,
                              button);
            break;
        }
        case SDL_MOUSEWHEEL: Input::AddScroll(static_cast<float>(e.wheel.y)); break;
        case SDL_CONTROLLERDEVICEADDED:
            // Here `which` is a device index, as OpenController expects; in the removal event it
            // is an instance id, hence the different check there. A second controller is ignored
            // while one is open.
            if (!controller_) OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controller_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == e.cdevice.which) {
                Close();
                // A removed controller sends no more motion, so its last stick and trigger values
                // would otherwise stay in force. UpdateAxes has to run afterwards to pass the
                // zeros on.
                stickX_ = stickY_ = leftTrigger_ = rightTrigger_ = 0;
                UpdateAxes();
                // Falls back to another controller that is still plugged in, if there is one.
                Open();
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: stickX_ = AxisValue(e.caxis.value); break;
                // SDL's stick y grows downwards; the sign is turned so that pushing up is
                // positive.
                case SDL_CONTROLLER_AXIS_LEFTY: stickY_ = -AxisValue(e.caxis.value); break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: leftTrigger_ = std::max(0.0f, AxisValue(e.caxis.value)); break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: rightTrigger_ = std::max(0.0f, AxisValue(e.caxis.value)); break;
                // The right stick goes directly to its aim axes and returns, as UpdateAxes merges
                // only the left stick and the triggers.
                case SDL_CONTROLLER_AXIS_RIGHTX: Input::SetGamepadAxis("AimX", AxisValue(e.caxis.value)); return;
                case SDL_CONTROLLER_AXIS_RIGHTY: Input::SetGamepadAxis("AimY", -AxisValue(e.caxis.value)); return;
                default: return;
            }
            UpdateAxes();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandlePadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                            e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        default: break;
    }
}

}  // namespace ct
