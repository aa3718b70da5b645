// The settings screen's on-screen controls choice goes round auto, always
// and never, and its caption says which is in force.
#include <gtest/gtest.h>

#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/ui/Image.h"
#include "support/Harness.h"

namespace ct {
namespace {

TEST(OnScreenControlsOption, EachPressTakesTheNextChoice) {
    Harness h;
    ASSERT_TRUE(h.load("MainMenu"));
    h.run(0.5);
    ASSERT_TRUE(h.click("/Canvas/Main_Menu/Menu/Settings"));
    h.frame();
    const char* path = "/Canvas/Settings_Panel/Card/OnScreenControls";
    auto caption = [&] { return h.get<Image>(path)->caption; };
    EXPECT_EQ(caption(), "On-screen controls: Auto");
    const std::pair<int, const char*> expected[] = {{VehicleSettings::ControlsAlways, "On-screen controls: Always"},
                                                    {VehicleSettings::ControlsNever, "On-screen controls: Never"},
                                                    {VehicleSettings::ControlsAuto, "On-screen controls: Auto"}};
    for (auto& [choice, text] : expected) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(h.click(path));
        EXPECT_EQ(VehicleSettings::onScreenControls(), choice);
        EXPECT_EQ(caption(), text);
    }
}

}  // namespace
}  // namespace ct
