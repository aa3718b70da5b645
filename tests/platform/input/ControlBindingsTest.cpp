/*
 * Tests how presses are bound to game actions, by way of a binding store that is reached through
 * static calls. A capture is begun for one action on one device, and the next press offered from
 * that device ends it, either by becoming the binding or by being refused with a message. Bindings
 * can also be set directly as a pair of presses, which goes through the same kind of clash checks.
 * The store outlives a single test, so the fixture resets it before and after each one.
 */
#include "platform/input/ControlBindings.h"

#include <gtest/gtest.h>

namespace ct {
namespace {

class ControlBindingsTest : public ::testing::Test {
protected:
    void SetUp() override { ControlBindings::Reset(); }
    void TearDown() override { ControlBindings::Reset(); }
};

TEST_F(ControlBindingsTest, CaptureBindsTheNextPressAndRefusesOneHeldElsewhere) {
    ControlBindings::BeginCapture(Action::DriveUp, BindDevice::Keyboard);
    // A pad press does not end a keyboard capture.
    EXPECT_FALSE(ControlBindings::Offer(BindDevice::Gamepad, "a"));
    EXPECT_TRUE(ControlBindings::Offer(BindDevice::Keyboard, "I"));
    EXPECT_EQ(ControlBindings::Describe(Action::DriveUp, BindDevice::Keyboard).English(), "I");
    // The lookup works from press to action as well. W was a default key of this action, and the
    // capture replaced the whole binding, so W now leads to no action.
    EXPECT_EQ(ControlBindings::ActionFor(BindDevice::Keyboard, "I"), Action::DriveUp);
    EXPECT_FALSE(ControlBindings::ActionFor(BindDevice::Keyboard, "W").has_value());
    EXPECT_FALSE(ControlBindings::capturing().has_value());

    // One refused press: what is offered, the description the action must keep, and a part of the
    // message the player is told.
    struct Case {
        Action action;
        BindDevice device;
        const char* press;
        const char* kept;
        const char* said;
    };
    const Case refused[] = {
        {Action::Handbrake, BindDevice::Keyboard, "I", "Space", "already bound to Accelerate"},
        {Action::Handbrake, BindDevice::Keyboard, "Left", "Space", "already bound to Steer left"},
        {Action::Confirm, BindDevice::Gamepad, "b", "A", "B is already bound to Pause / back"},
        {Action::Handbrake, BindDevice::Keyboard, "F11", "Space", "window's own key"},
        {Action::Handbrake, BindDevice::Keyboard, "Escape", "Space", "kept as Space"},
    };
    for (const Case& c : refused) {
        // An unchanged revision shows that a refusal wrote nothing, which the description alone
        // could miss if the same binding had been stored again.
        const uint64_t before = ControlBindings::revision();
        ControlBindings::BeginCapture(c.action, c.device);
        // True means that the capture consumed the press, not that the press was bound. Refused
        // presses end the capture too.
        EXPECT_TRUE(ControlBindings::Offer(c.device, c.press)) << c.press;
        EXPECT_EQ(ControlBindings::Describe(c.action, c.device).English(), c.kept) << c.press;
        EXPECT_NE(ControlBindings::message().find(c.said), std::string::npos) << ControlBindings::message();
        EXPECT_EQ(ControlBindings::revision(), before) << c.press;
        EXPECT_FALSE(ControlBindings::capturing().has_value());
    }
    // Without a capture nothing is taken.
    EXPECT_FALSE(ControlBindings::Offer(BindDevice::Keyboard, "K"));
}

TEST_F(ControlBindingsTest, ResetBringsBackEveryDefault) {
    ControlBindings::BeginCapture(Action::Back, BindDevice::Gamepad);
    ControlBindings::Offer(BindDevice::Gamepad, "y");
    // Set takes two presses for one action and device; an empty string leaves the second place
    // unused.
    ASSERT_TRUE(ControlBindings::Set(Action::SteerLeft, BindDevice::Keyboard, {"J", ""}));
    ControlBindings::ResetToDefaults();
    // The cast below relies on the actions being numbered from 0 to kActions - 1 without gaps.
    for (size_t i = 0; i < ControlBindings::kActions; ++i)
        for (BindDevice d : {BindDevice::Keyboard, BindDevice::Gamepad}) {
            const Action a = static_cast<Action>(i);
            EXPECT_EQ(ControlBindings::Bound(a, d), ControlBindings::Default(a, d)) << ControlBindings::ActionName(a);
        }
    EXPECT_EQ(ControlBindings::Describe(Action::SteerLeft, BindDevice::Keyboard).English(), "Left / A");
    EXPECT_EQ(ControlBindings::Describe(Action::Back, BindDevice::Gamepad).English(), "B / Start");
    EXPECT_EQ(ControlBindings::Describe(Action::NextItem, BindDevice::Gamepad).English(), "none");
}

TEST_F(ControlBindingsTest, StoredBindingsThatClashOrRepeatAreRefused) {
    // Up belongs to DriveUp by default, so one clashing press refuses the whole pair, even though
    // Space is the handbrake's own key. The next two rows fail on a repeat within the pair and on
    // a key the window keeps.
    EXPECT_FALSE(ControlBindings::Set(Action::Handbrake, BindDevice::Keyboard, {"Space", "Up"}));
    EXPECT_FALSE(ControlBindings::Set(Action::Handbrake, BindDevice::Keyboard, {"K", "K"}));
    EXPECT_FALSE(ControlBindings::Set(Action::Handbrake, BindDevice::Keyboard, {"F12", ""}));
    EXPECT_EQ(ControlBindings::Describe(Action::Handbrake, BindDevice::Keyboard).English(), "Space");
    // A press held by the same action is no clash, so the order of its own keys may change.
    EXPECT_TRUE(ControlBindings::Set(Action::DriveUp, BindDevice::Keyboard, {"W", "Up"}));  // its own keys, swapped
    EXPECT_EQ(ControlBindings::Describe(Action::DriveUp, BindDevice::Keyboard).English(), "W / Up");
}

}  // namespace
}  // namespace ct
