// The settings screen by keyboard alone, headless: the tabs, a display
// choice, a slider and a rebinding, each applied at once.
#include <gtest/gtest.h>

#include "menu/MenuScene.h"
#include "platform/core/DisplaySettings.h"
#include "platform/input/ControlBindings.h"
#include "platform/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UINavigator.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace menu_scene;

void Tap(Harness& h, Key k) {
    Input::SetKey(k, true);
    Input::SetKey(k, false);
    h.frame();
    h.frame();
}

std::string FocusedName() {
    GameObject* go = UINavigator::Get().Focused();
    return go ? go->name() : "(none)";
}

std::string Caption(Harness& h, const std::string& path) { return h.get<Image>(Settings + "/" + path)->caption; }

struct SettingsHarness : Harness {
    SettingsHarness() {
        UIEventSystem::Get();
        UINavigator::Get();
    }
};

TEST(SettingsScreen, KeysMoveThroughTheTabsAndChangeSettingsAtOnce) {
    SettingsHarness h;
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Settings"));
    h.frame();
    Tap(h, Key::Down);  // the first key shows the focus on the first tab
    ASSERT_EQ(FocusedName(), "DisplayTab");
    EXPECT_TRUE(h.active(Settings + "/Display"));
    EXPECT_FALSE(h.active(Settings + "/Controls"));

    // Display: the mode goes round windowed, fullscreen, borderless.
    Tap(h, Key::Down);
    ASSERT_EQ(FocusedName(), "ModeChoice");
    EXPECT_EQ(Caption(h, "Display/ModeChoice"), "Display: Windowed");
    Tap(h, Key::Return);
    EXPECT_EQ(DisplaySettings::mode(), DisplaySettings::Fullscreen);
    EXPECT_EQ(Caption(h, "Display/ModeChoice"), "Display: Fullscreen");
    Tap(h, Key::Down);
    Tap(h, Key::Return);  // the next resolution of the list
    EXPECT_NE(DisplaySettings::resolution(), (Resolution{1280, 720}));
    // The traffic rows, in the right column under the ghost cars: the
    // density goes round normal, high, off, low; the minimap's dots go off
    // and on.
    Tap(h, Key::Right);
    ASSERT_EQ(FocusedName(), "GhostChoice");
    Tap(h, Key::Down);
    ASSERT_EQ(FocusedName(), "TrafficChoice");
    EXPECT_EQ(Caption(h, "Display/TrafficChoice"), "Traffic: Normal");
    for (int want : {DisplaySettings::DensityHigh, DisplaySettings::DensityOff, DisplaySettings::DensityLow}) {
        Tap(h, Key::Return);
        EXPECT_EQ(DisplaySettings::trafficDensity(), want);
    }
    EXPECT_EQ(Caption(h, "Display/TrafficChoice"), "Traffic: Low");
    Tap(h, Key::Down);
    ASSERT_EQ(FocusedName(), "TrafficDotsChoice");
    Tap(h, Key::Return);
    EXPECT_FALSE(DisplaySettings::trafficOnMinimap());
    EXPECT_EQ(Caption(h, "Display/TrafficDotsChoice"), "Traffic on the minimap: Off");

    // Audio, two tabs along: Left and Right move the focused slider.
    Tap(h, Key::Escape);  // Esc leaves the screen...
    EXPECT_FALSE(h.active(C + "/Settings_Panel"));
    ASSERT_TRUE(h.click(HomeMenu + "/Settings"));  // ...and it opens where it was left
    h.click(Settings + "/AudioTab");
    EXPECT_TRUE(h.active(Settings + "/Audio"));
    EXPECT_FALSE(h.active(Settings + "/Display"));
    Tap(h, Key::Down);
    ASSERT_EQ(FocusedName(), "MasterSlider");
    Tap(h, Key::Left);
    EXPECT_NEAR(DisplaySettings::masterVolume(), 0.9f, 1e-4);

    // Controls: a key held by another action is refused and said so; a free
    // one is taken; the reset brings the default back.
    ASSERT_TRUE(h.click(Settings + "/ControlsTab"));
    EXPECT_TRUE(h.active(Settings + "/Controls"));
    ASSERT_TRUE(h.click(Settings + "/Controls/Key4"));  // handbrake
    h.frame();
    EXPECT_EQ(Caption(h, "Controls/Key4"), "Press...");
    EXPECT_TRUE(ControlBindings::Offer(BindDevice::Keyboard, "Up"));
    h.frame();
    EXPECT_EQ(Caption(h, "Controls/Key4"), "Space");
    EXPECT_NE(h.text(Settings + "/Message").find("Up is already bound to Accelerate / up"), std::string::npos)
        << h.text(Settings + "/Message");
    ASSERT_TRUE(h.click(Settings + "/Controls/Key4"));
    EXPECT_TRUE(ControlBindings::Offer(BindDevice::Keyboard, "K"));
    h.frame();
    EXPECT_EQ(Caption(h, "Controls/Key4"), "K");
    ASSERT_TRUE(h.click(Settings + "/Controls/ResetControls"));
    h.frame();
    EXPECT_EQ(Caption(h, "Controls/Key4"), "Space");
    EXPECT_EQ(Caption(h, "Controls/Pad5"), "B / Start");
    // A rebinding left waiting ends with the screen.
    ASSERT_TRUE(h.click(Settings + "/Controls/Key4"));
    ASSERT_TRUE(h.click(Settings + "/Done"));
    EXPECT_FALSE(ControlBindings::capturing().has_value());
}

// The UI size goes round its steps; past what the window holds it says how
// much of it fits, and the menu grows with it at once.
TEST(SettingsScreen, TheUiSizeStepsRoundAndSaysWhatFits) {
    SettingsHarness h;
    ASSERT_TRUE(OpenMenu(h));
    ASSERT_TRUE(h.click(HomeMenu + "/Settings"));
    h.frame();
    EXPECT_EQ(Caption(h, "Display/UiScaleChoice"), "UI size: 100%");
    const float before = h.find(Settings)->GetComponent<RectTransform>()->ScreenRect().w;
    ASSERT_TRUE(h.click(Settings + "/Display/UiScaleChoice"));
    h.frame();
    EXPECT_FLOAT_EQ(DisplaySettings::uiScale(), 1.1f);
    EXPECT_EQ(Caption(h, "Display/UiScaleChoice"), "UI size: 110%");
    EXPECT_NEAR(h.find(Settings)->GetComponent<RectTransform>()->ScreenRect().w, before * 1.1f, 0.5f);
    ASSERT_TRUE(h.click(Settings + "/Display/UiScaleChoice"));
    ASSERT_TRUE(h.click(Settings + "/Display/UiScaleChoice"));
    h.frame();
    EXPECT_FLOAT_EQ(DisplaySettings::uiScale(), 1.5f);
    EXPECT_EQ(Caption(h, "Display/UiScaleChoice"), "UI size: 150% (111% fits)");  // 1280 x 720 holds 1152 x 648 units
    ASSERT_TRUE(h.click(Settings + "/Display/UiScaleChoice"));
    h.frame();
    EXPECT_FLOAT_EQ(DisplaySettings::uiScale(), 0.8f);
}

}  // namespace
}  // namespace ct
