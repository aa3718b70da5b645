// What a car's lamps show for the controls it is driven with.
#include <gtest/gtest.h>

#include "platform/packages/vehicle/VehicleLights.h"

namespace ct {
namespace {

// Runs a table of driving situations through VehicleLights::For and compares the lamps it returns.
TEST(VehicleLights, BrakeAndReversingLightsFollowTheControls) {
    struct Case {
        const char* what;
        bool reversing;
        float throttle, brake;
        bool handbrake;
        // The first flag is the brake light and the second the reversing light. While backing up
        // the pedals swap roles: the brake pedal drives the car and lights the second, the
        // throttle slows it and lights the first.
        VehicleLights::State want;
    };
    const Case cases[] = {
        {"cruising", false, 1, 0, false, {false, false}},
        {"braking forwards", false, 0, 1, false, {true, false}},
        {"handbrake", false, 0, 0, true, {true, false}},
        {"backing up on the brake pedal", true, 0, 1, false, {false, true}},
        {"stopping while backing up", true, 1, 0, false, {true, false}},
        {"reverse gear, rolling", true, 0, 0, false, {false, false}},
        {"a touch of the pedal is not a press", false, 0, 0.05f, false, {false, false}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VehicleLights::For(c.reversing, c.throttle, c.brake, c.handbrake), c.want) << c.what;
}

}  // namespace
}  // namespace ct
