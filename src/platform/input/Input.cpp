/*
 * Turns input events, which may come at any moment, into a steady picture for each frame. Keys,
 * buttons, pointer, mouse movement and scroll are collected in the fed fields, and BeginFrame
 * moves them into the fields that readers see, so they do not change in mid-frame. Held axes, pad
 * axes, tilt and the last device skip that step and can be read as soon as they are set.
 * Everything lives in one static State.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "platform/core/Time.h"

namespace ct {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
// Indexed by the number of the Key, so the names must follow the order of the enum.
constexpr const char* kKeyNames[kKeys] = {"None",  "Left",   "Right",  "Up",  "Down",  "W", "A", "S", "D",
                                          "Space", "Escape", "Return", "Tab", "Shift", "E", "F", "P", "Q",
                                          "R",     "M",      "N",      "Y",   "1",     "2", "3", "4", "F1",
                                          "F3",    "F11",    "F12",    "I",   "J",     "K", "L"};

// A button as the frames see it. `fed` is the device's state as events
// report it; `pressedSince` remembers a press since the last frame, so a
// press released before the frame began (a quick click or key tap between
// two frames) is still down for one frame and up the next: one down edge,
// one up edge, never lost.
template <size_t N>
struct Buttons {
    std::array<bool, N> fed{};
    std::array<bool, N> pressedSince{};
    std::array<bool, N> now{};     // this frame
    std::array<bool, N> before{};  // last frame

    void Feed(size_t i, bool down) {
        // Only a change from up to down counts as a press; repeated down events from a held key do
        // nothing.
        if (down && !fed[i]) pressedSince[i] = true;
        fed[i] = down;
    }
    // A tap that went down and up between frames has fed false but pressedSince true, so now is
    // true for this frame. On the next call both are false, before is true, and Up reports the
    // release.
    void Advance() {
        before = now;
        for (size_t i = 0; i < N; ++i) now[i] = fed[i] || pressedSince[i];
        pressedSince = {};
    }
    bool Down(size_t i) const { return now[i] && !before[i]; }
    bool Up(size_t i) const { return !now[i] && before[i]; }
};

struct State {
    Buttons<kKeys> keys;
    Buttons<3> pointerButtons;
    Buttons<16> gamepadButtons;
    // Values set here override keys, pad and mouse until they are cleared; a held 0 does so too.
    std::map<std::string, float> heldAxes;
    std::map<std::string, float> gamepadAxes;
    // The eased keyboard part of an axis only; the pad's value is never mixed in.
    std::map<std::string, float> smoothed;
    // The latest position fed; pointerCurrent is what this frame reads.
    Vec2 pointer{};
    Vec2 pointerLastFrame{};
    Vec2 pointerCurrent{};
    // Where the first press since the last frame landed: a tap is taken
    // where the finger came down, even if it moved before the frame.
    std::optional<Vec2> pressedAt;
    Vec2 mouseDeltaFed{}, mouseDelta{};
    float scrollFed = 0, scroll = 0;
    Vec3 accel{};
    InputDevice lastDevice = InputDevice::Pointer;
    std::optional<double> drivingClaimedAt;  // real time
};
State& S() {
    static State s;
    return s;
}

// Opposite keys cancel out, and the clamp keeps Right and D together at 1 rather than 2. Other
// axis names have no keys and give 0.
float KeyAxis(const State& s, const std::string& name) {
    auto k = [&](Key key) { return s.keys.now[static_cast<size_t>(key)] ? 1.0f : 0.0f; };
    if (name == "Horizontal") return std::clamp(k(Key::Right) + k(Key::D) - k(Key::Left) - k(Key::A), -1.0f, 1.0f);
    if (name == "Vertical") return std::clamp(k(Key::Up) + k(Key::W) - k(Key::Down) - k(Key::S), -1.0f, 1.0f);
    return 0;
}

float Gamepad(const State& s, const std::string& name) {
    auto it = s.gamepadAxes.find(name);
    return it == s.gamepadAxes.end() ? 0.0f : it->second;
}

}  // namespace

float Input::GetAxisRaw(const std::string& name) {
    auto& s = S();
    if (auto it = s.heldAxes.find(name); it != s.heldAxes.end()) return it->second;
    if (name == "Mouse X") return s.mouseDelta.x * 0.1f;
    if (name == "Mouse Y") return -s.mouseDelta.y * 0.1f;
    if (name == "Mouse ScrollWheel") return s.scroll * 0.1f;
    float keys = KeyAxis(s, name);
    float pad = Gamepad(s, name);
    // The stronger of the two wins, not their sum: pad 0.4 against keys -1 gives -1. A tie goes to
    // the keys.
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

// Held and mouse axes are returned without easing, and so is the pad; only the keys' share comes
// from the smoothed values.
float Input::GetAxis(const std::string& name) {
    auto& s = S();
    if (s.heldAxes.count(name) || name.rfind("Mouse", 0) == 0) return GetAxisRaw(name);
    float pad = Gamepad(s, name);
    // The count check keeps a read from adding an entry to the map.
    float sm = s.smoothed.count(name) ? s.smoothed[name] : 0.0f;
    return std::fabs(pad) > std::fabs(sm) ? pad : sm;
}

static size_t KeyIndex(Key k) { return std::min(static_cast<size_t>(k), kKeys - 1); }
bool Input::GetKey(Key k) { return S().keys.now[KeyIndex(k)]; }
bool Input::GetKeyDown(Key k) { return S().keys.Down(KeyIndex(k)); }
bool Input::GetKeyUp(Key k) { return S().keys.Up(KeyIndex(k)); }

// Callers test this first, so that && stops before a bad number can index the arrays.
static bool ValidButton(int b) { return b >= 0 && b < 3; }
static bool ValidPadButton(int b) { return b >= 0 && b < 16; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().pointerButtons.now[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().pointerButtons.Down(b); }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().pointerButtons.Up(b); }
Vec2 Input::mousePosition() { return S().pointerCurrent; }

int Input::touchCount() {
    auto& s = S();
    // The frame of the release still counts as a touch, so a loop over the touches gets to see the
    // Ended phase.
    return (s.pointerButtons.now[0] || s.pointerButtons.before[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    Touch t;
    // An index other than 0 gets a default Touch, whose phase reads Began, so check touchCount
    // first.
    if (index != 0) return t;
    t.position = s.pointerCurrent;
    t.deltaPosition = s.pointerCurrent - s.pointerLastFrame;
    if (s.pointerButtons.Down(0)) t.phase = TouchPhase::Began;
    else if (!s.pointerButtons.now[0]) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

Vec3 Input::acceleration() { return S().accel; }

// Looks at the axes only; pad buttons do not count here.
bool Input::anyGamepadInput() {
    for (auto& [_, v] : S().gamepadAxes)
        if (std::fabs(v) > kGamepadDeadZone) return true;
    return false;
}

void Input::SetKey(Key k, bool down) {
    // None is never fed, so it cannot read as pressed, and an ignored key leaves lastDevice alone.
    if (k == Key::None || static_cast<size_t>(k) >= kKeys) return;
    S().keys.Feed(static_cast<size_t>(k), down);
    S().lastDevice = InputDevice::Keyboard;
}
void Input::SetAxis(const std::string& name, float value) { S().heldAxes[name] = std::clamp(value, -1.0f, 1.0f); }
void Input::ClearAxis(const std::string& name) { S().heldAxes.erase(name); }

void Input::SetPointer(Vec2 position, bool down, int button) {
    auto& s = S();
    s.pointer = position;
    if (!ValidButton(button)) return;
    // Must come before Feed, which updates fed and would hide that this is a new press. Only the
    // first press since the last frame is kept.
    if (down && !s.pointerButtons.fed[button] && !s.pressedAt) s.pressedAt = position;
    s.pointerButtons.Feed(button, down);
    s.lastDevice = InputDevice::Pointer;
}

// Moving without a button event does not make the pointer the last device.
void Input::SetPointerPosition(Vec2 position) { S().pointer = position; }
void Input::AddMouseDelta(Vec2 d) { S().mouseDeltaFed = S().mouseDeltaFed + d; }
void Input::AddScroll(float amount) { S().scrollFed += amount; }
void Input::SetGamepadAxis(const std::string& name, float value) {
    value = std::clamp(value, -1.0f, 1.0f);
    S().gamepadAxes[name] = value;
    // The value is stored even inside the dead zone, but a stick that rests slightly off centre
    // does not take over as the last device.
    if (std::fabs(value) > kGamepadDeadZone) S().lastDevice = InputDevice::Gamepad;
}
void Input::SetGamepadButton(int b, bool down) {
    if (!ValidPadButton(b)) return;
    S().gamepadButtons.Feed(static_cast<size_t>(b), down);
    S().lastDevice = InputDevice::Gamepad;
}
bool Input::GetGamepadButton(int b) { return ValidPadButton(b) && S().gamepadButtons.now[b]; }
bool Input::GetGamepadButtonDown(int b) { return ValidPadButton(b) && S().gamepadButtons.Down(b); }
bool Input::GetGamepadButtonUp(int b) { return ValidPadButton(b) && S().gamepadButtons.Up(b); }
float Input::GetGamepadAxis(const std::string& name) { return Gamepad(S(), name); }
InputDevice Input::lastDevice() { return S().lastDevice; }

void Input::ClaimDrivingKeys() { S().drivingClaimedAt = Time::unscaledTime; }

bool Input::drivingKeysClaimed() {
    // Steering runs in fixed steps, which a fast frame may not have: a claim
    // holds a little longer than one step.
    const auto& at = S().drivingClaimedAt;
    // With fixed steps of 0.02 s a claim holds for 0.05 s. Unscaled time lets it run out even
    // while game time stands still.
    return at && Time::unscaledTime - *at <= 2.5 * Time::fixedDeltaTime;
}
void Input::SetAcceleration(Vec3 a) { S().accel = a; }

void Input::BeginFrame() {
    auto& s = S();
    s.pointerLastFrame = s.pointerCurrent;
    // For a press at x 10 that moved to 14 before the frame, this frame reads 10 and the next one
    // 14, so the movement shows up as a delta of 4.
    s.pointerCurrent = s.pressedAt ? *s.pressedAt : s.pointer;
    s.pressedAt.reset();
    // Keys must advance before the easing below, which reads their state for the new frame.
    s.keys.Advance();
    s.pointerButtons.Advance();
    s.gamepadButtons.Advance();
    s.mouseDelta = s.mouseDeltaFed;
    // The sums start again at zero, so each movement is seen in one frame only.
    s.mouseDeltaFed = {};
    s.scroll = s.scrollFed;
    s.scrollFed = 0;
    // Keyboard axes ease in and out like a stick (3 units/s), and snap
    // through zero when reversed.
    float dt = Time::unscaledDeltaTime;
    for (const char* name : {"Horizontal", "Vertical"}) {
        float target = KeyAxis(s, name);
        float& v = s.smoothed[name];
        // Going from 0.8 towards -1 restarts at 0 and takes its first step down in this same
        // frame.
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        float stepv = 3.0f * dt;
        // Landing on the target avoids overshoot: with dt 0.1 the axis goes 0.3, 0.6, 0.9 and then
        // 1, not 1.2.
        if (std::fabs(target - v) <= stepv) v = target;
        else v += target > v ? stepv : -stepv;
    }
}

// Keys still held read as up until a new down event is fed.
void Input::Reset() { S() = State{}; }

// Matching is exact, case included. Unknown names and "None" both give Key::None.
Key Input::KeyFromName(std::string_view name) {
    for (size_t i = 0; i < kKeys; ++i)
        if (name == kKeyNames[i]) return static_cast<Key>(i);
    if (name == "Enter") return Key::Return;
    if (name == "Esc") return Key::Escape;
    return Key::None;
}

const char* Input::KeyName(Key k) {
    size_t i = static_cast<size_t>(k);
    return i < kKeys ? kKeyNames[i] : "None";
}

}  // namespace ct
