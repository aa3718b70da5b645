#pragma once
// Keys, named axes, pointer, touches and tilt. The window front end, the
// headless command script and tests all feed it the same way; game code
// only reads it.
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace ct {

// clang-format off
enum class Key {
    None, Left, Right, Up, Down, W, A, S, D, Space, Escape, Return, Tab, Shift,
    E, F, P, Q, R, M, N, Y, Num1, Num2, Num3, Num4, F1, F3, F11, F12, I, J, K, L, Count
};
// clang-format on

// Where the player's last input came from: the on-screen controls show for
// the pointer and hide for keys and pads.
enum class InputDevice { Pointer, Keyboard, Gamepad };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // Reading (game code).
    static float GetAxis(const std::string& name);  // smoothed for keys
    static float GetAxisRaw(const std::string& name);
    static bool GetKey(Key k);
    // Presses and releases are kept per event: a key tapped between two
    // frames reads as down for one frame, then up.
    static bool GetKeyDown(Key k);  // pressed this frame
    static bool GetKeyUp(Key k);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();  // screen pixels, top-left origin, as of this frame
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec3 acceleration();  // device tilt, x = left/right
    static bool anyGamepadInput();

    // Feeding (front ends, scripts, tests).
    static void SetKey(Key k, bool down);
    static void SetAxis(const std::string& name, float value);  // held until cleared
    static void ClearAxis(const std::string& name);
    static void SetPointer(Vec2 position, bool down, int button = 0);
    static void SetPointerPosition(Vec2 position);
    static void AddMouseDelta(Vec2 delta);
    static void AddScroll(float amount);
    static void SetGamepadAxis(const std::string& name,
                               float value);  // "Horizontal", "Vertical", "Brake", "Handbrake", "AimX", "AimY"
    // Buttons by index: 0 A, 1 B, 2 X, 3 Y, 6 Start, 9 left and 10 right
    // shoulder, 11..14 the D-pad (up, down, left, right).
    static constexpr int kPadRightShoulder = 10;
    static void SetGamepadButton(int button, bool down);
    static bool GetGamepadButton(int button);
    static bool GetGamepadButtonDown(int button);
    static bool GetGamepadButtonUp(int button);
    static float GetGamepadAxis(const std::string& name);  // the pad alone, without keys
    static InputDevice lastDevice();
    // The driving code claims the arrows and WASD each step it steers from
    // them; while it does, the UI leaves them alone.
    static void ClaimDrivingKeys();
    static bool drivingKeysClaimed();
    static constexpr float kGamepadDeadZone = 0.15f;
    static void SetAcceleration(Vec3 a);

    static void BeginFrame();  // the engine calls this first in each frame
    static void Reset();

    static Key KeyFromName(std::string_view name);
    static const char* KeyName(Key k);
};

}  // namespace ct
