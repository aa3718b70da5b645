// Presses reach the game however quickly the player makes them: a tap whose
// down and up both arrive between two frames is one press, seen as down for
// one frame and up the next.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/input/Input.h"
#include "support/Harness.h"

namespace ct {
namespace {

struct Edges {
    bool held, down, up;
    bool operator==(const Edges&) const = default;
};

// What the game reads of one button over the frames after `feed` ran
// between two frames.
struct Case {
    const char* name;
    std::function<void(bool)> feed;
    std::function<Edges()> read;
};

const Case kButtons[] = {
    {"key", [](bool d) { Input::SetKey(Key::Return, d); },
     [] {
         return Edges{Input::GetKey(Key::Return), Input::GetKeyDown(Key::Return), Input::GetKeyUp(Key::Return)};
     }},
    {"mouse",
     [](bool d) {
         Input::SetPointer({100, 80}, d);
     },
     [] {
         return Edges{Input::GetMouseButton(0), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0)};
     }},
    {"gamepad", [](bool d) { Input::SetGamepadButton(0, d); },
     [] {
         return Edges{Input::GetGamepadButton(0), Input::GetGamepadButtonDown(0), Input::GetGamepadButtonUp(0)};
     }},
};

TEST(Input, ATapBetweenTwoFramesIsOnePress) {
    for (const Case& c : kButtons) {
        Harness h;
        h.frame();
        // Down and up (twice, a double tap faster than a frame) before one frame.
        c.feed(true);
        c.feed(false);
        c.feed(true);
        c.feed(false);
        h.frame();
        EXPECT_EQ(c.read(), (Edges{true, true, false})) << c.name;
        h.frame();
        EXPECT_EQ(c.read(), (Edges{false, false, true})) << c.name;
        h.frame();
        EXPECT_EQ(c.read(), (Edges{false, false, false})) << c.name;
    }
}

TEST(Input, AHeldButtonHasOneDownAndOneUpEdge) {
    for (const Case& c : kButtons) {
        Harness h;
        c.feed(true);
        int downs = 0, held = 0;
        for (int i = 0; i < 10; ++i) {
            h.frame();
            Edges e = c.read();
            downs += e.down;
            held += e.held;
        }
        c.feed(false);
        h.frame();
        EXPECT_EQ(downs, 1) << c.name;
        EXPECT_EQ(held, 10) << c.name;
        EXPECT_FALSE(c.read().held) << c.name;
    }
}

TEST(Input, ATapIsTakenWhereTheFingerCameDown) {
    Harness h;
    h.frame();
    Input::SetPointer({40, 30}, true);
    Input::SetPointerPosition({200, 150});
    Input::SetPointer({200, 150}, false);
    h.frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition().x, 40);
    EXPECT_EQ(Input::mousePosition().y, 30);
    h.frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::mousePosition().x, 200);
}

TEST(Input, TheLastDeviceFollowsThePlayersHands) {
    Harness h;
    Input::SetKey(Key::Up, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    Input::SetGamepadAxis("Horizontal", 0.05f);  // stick noise inside the dead zone
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keyboard);
    Input::SetGamepadAxis("Horizontal", 0.8f);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    Input::SetPointer({10, 10}, true);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Pointer);
}

}  // namespace
}  // namespace ct
