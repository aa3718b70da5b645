#include "platform/input/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/core/Time.h"

namespace ct {
namespace {

constexpr size_t kKeys = static_cast<size_t>(Key::Count);
constexpr const char* kKeyNames[kKeys] = {
    "None", "Left", "Right", "Up", "Down", "W", "A", "S", "D", "Space", "Escape", "Return", "Tab", "Shift",
    "E", "F", "P", "Q", "R", "M", "N", "Y", "1", "2", "3", "4", "F1", "F3", "F11", "F12"};

struct State {
    std::array<bool, kKeys> fed{};      // as the front end reports it
    std::array<bool, kKeys> now{};      // this frame
    std::array<bool, kKeys> before{};   // last frame
    std::map<std::string, float> heldAxes;
    std::map<std::string, float> gamepadAxes;
    std::array<bool, 16> gamepadButtons{};
    std::map<std::string, float> smoothed;
    Vec2 pointer{};
    Vec2 pointerLastFrame{};
    Vec2 pointerCurrent{};
    bool pointerFed[3]{};
    bool pointerNow[3]{};
    bool pointerBefore[3]{};
    Vec2 mouseDeltaFed{}, mouseDelta{};
    float scrollFed = 0, scroll = 0;
    Vec3 accel{};
};
State& S() {
    static State s;
    return s;
}

float KeyAxis(const State& s, const std::string& name) {
    auto k = [&](Key key) { return s.now[static_cast<size_t>(key)] ? 1.0f : 0.0f; };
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
    return std::fabs(pad) > std::fabs(keys) ? pad : keys;
}

float Input::GetAxis(const std::string& name) {
    auto& s = S();
    if (s.heldAxes.count(name) || name.rfind("Mouse", 0) == 0) return GetAxisRaw(name);
    float pad = Gamepad(s, name);
    float sm = s.smoothed.count(name) ? s.smoothed[name] : 0.0f;
    return std::fabs(pad) > std::fabs(sm) ? pad : sm;
}

bool Input::GetKey(Key k) { return S().now[static_cast<size_t>(k)]; }
bool Input::GetKeyDown(Key k) { return S().now[static_cast<size_t>(k)] && !S().before[static_cast<size_t>(k)]; }
bool Input::GetKeyUp(Key k) { return !S().now[static_cast<size_t>(k)] && S().before[static_cast<size_t>(k)]; }

static bool ValidButton(int b) { return b >= 0 && b < 3; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().pointerNow[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().pointerNow[b] && !S().pointerBefore[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && !S().pointerNow[b] && S().pointerBefore[b]; }
Vec2 Input::mousePosition() { return S().pointer; }

int Input::touchCount() {
    auto& s = S();
    return (s.pointerNow[0] || s.pointerBefore[0]) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    auto& s = S();
    Touch t;
    if (index != 0) return t;
    t.position = s.pointerCurrent;
    t.deltaPosition = s.pointerCurrent - s.pointerLastFrame;
    if (s.pointerNow[0] && !s.pointerBefore[0]) t.phase = TouchPhase::Began;
    else if (!s.pointerNow[0]) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    return t;
}

Vec3 Input::acceleration() { return S().accel; }

bool Input::anyGamepadInput() {
    for (auto& [_, v] : S().gamepadAxes)
        if (std::fabs(v) > 0.15f) return true;
    return false;
}

void Input::SetKey(Key k, bool down) { S().fed[static_cast<size_t>(k)] = down; }
void Input::SetAxis(const std::string& name, float value) { S().heldAxes[name] = std::clamp(value, -1.0f, 1.0f); }
void Input::ClearAxis(const std::string& name) { S().heldAxes.erase(name); }

void Input::SetPointer(Vec2 position, bool down, int button) {
    auto& s = S();
    s.pointer = position;
    if (ValidButton(button)) s.pointerFed[button] = down;
}

void Input::SetPointerPosition(Vec2 position) { S().pointer = position; }
void Input::AddMouseDelta(Vec2 d) { S().mouseDeltaFed = S().mouseDeltaFed + d; }
void Input::AddScroll(float amount) { S().scrollFed += amount; }
void Input::SetGamepadAxis(const std::string& name, float value) { S().gamepadAxes[name] = std::clamp(value, -1.0f, 1.0f); }
void Input::SetGamepadButton(int b, bool down) {
    if (b >= 0 && b < 16) S().gamepadButtons[b] = down;
}
bool Input::GetGamepadButton(int b) { return b >= 0 && b < 16 && S().gamepadButtons[b]; }
void Input::SetAcceleration(Vec3 a) { S().accel = a; }

void Input::BeginFrame() {
    auto& s = S();
    s.pointerLastFrame = s.pointerCurrent;
    s.pointerCurrent = s.pointer;
    s.before = s.now;
    s.now = s.fed;
    for (int b = 0; b < 3; ++b) {
        s.pointerBefore[b] = s.pointerNow[b];
        s.pointerNow[b] = s.pointerFed[b];
    }
    s.mouseDelta = s.mouseDeltaFed;
    s.mouseDeltaFed = {};
    s.scroll = s.scrollFed;
    s.scrollFed = 0;
    // Keyboard axes ease in and out like a stick (3 units/s), and snap
    // through zero when reversed.
    float dt = Time::unscaledDeltaTime;
    for (const char* name : {"Horizontal", "Vertical"}) {
        float target = KeyAxis(s, name);
        float& v = s.smoothed[name];
        if (target != 0 && v != 0 && (target > 0) != (v > 0)) v = 0;
        float stepv = 3.0f * dt;
        if (std::fabs(target - v) <= stepv) v = target;
        else v += target > v ? stepv : -stepv;
    }
}


void Input::Reset() {
    S() = State{};
}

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
