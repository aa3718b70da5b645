// The minimap inset, lines, particles and the on-screen driving controls,
// checked on real frames.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/packages/vehicle/VehicleSteeringWheel.h"
#include "platform/packages/vehicle/VehicleTouchButton.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

TEST(WindowHud, MiniMapLinesParticlesAndDrivingControls) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "hud_scene.json").string()));
    auto* gas = h.get<VehicleTouchButton>("/Hud/Gas");
    auto* wheel = h.get<VehicleSteeringWheel>("/Hud/Wheel");
    ASSERT_TRUE(gas && wheel);

    WindowOptions o = TestWindow(h.dataDir());
    Pixels shown, hidden;
    bool gasHeld = false, gasReleased = false;
    std::string err;
    float wheelAngle = 0;
    auto* volume = h.get<Slider>("/Hud/Volume");
    ASSERT_TRUE(volume);
    const auto slider = [&] { return RectOf("/Hud/Volume"); };
    o.afterFrame = [&](WindowFrame& f) {
        const Vec2 g = RectOf("/Hud/Gas").Center(), w = RectOf("/Hud/Wheel").Center();
        switch (f.frame()) {
            case 4:
                shown = f.Capture();
                WindowFrame::PushMouseButton(g, true);
                break;
            case 7:
                gasHeld = gas->held();
                WindowFrame::PushMouseButton(g, false);
                break;
            case 9:
                gasReleased = !gas->held();
                WindowFrame::PushMouseButton(w, true);
                break;
            case 11: WindowFrame::PushMouseMove({w.x + 40, w.y}); break;
            case 13: WindowFrame::PushMouseMove({w.x + 80, w.y}); break;
            case 15:
                wheelAngle = wheel->angle();
                f.Save(ShotDir() / "window_hud_controls.png", err);
                WindowFrame::PushMouseButton({w.x + 80, w.y}, false);
                h.find("/MapCanvas")->GetComponent<Canvas>()->SetEnabled(false);
                break;
            case 17:
                hidden = f.Capture();
                WindowFrame::PushMouseButton({slider().x + 4, slider().Center().y}, true);
                break;
            case 19: WindowFrame::PushMouseMove({slider().x + slider().w * 0.75f, slider().Center().y}); break;
            case 21: WindowFrame::PushMouseButton({slider().x + slider().w * 0.75f, slider().Center().y}, false); break;
            case 23: return false;
            default: break;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    Screenshot::SavePng(shown, ShotDir() / "window_hud_map.png", err);

    const Rect map = RectOf("/MapCanvas/MapRect");
    auto magenta = [](Color c) { return c.r > 0.85f && c.b > 0.85f && c.g < 0.25f; };
    auto green = [](Color c) { return c.g > 0.9f && c.r < 0.2f && c.b < 0.2f; };
    // The shown marker sits where its place is, north-east of the player
    // (the map is not turned): 20 m east and north of a 100 m wide view.
    Rect where{map.x + map.w * 0.7f - 14, map.y + map.h * 0.3f - 14, 28, 28};
    EXPECT_GT(Count(shown, where, magenta), 30);
    EXPECT_EQ(Count(shown, map, green), 0);
    // Switching the map's canvas off hides the map and its markers.
    EXPECT_EQ(Count(hidden, map, magenta), 0);

    // The route line and the sparks are drawn in the 3D view.
    Rect view{0, 0, static_cast<float>(shown.width), static_cast<float>(shown.height)};
    auto orange = [](Color c) { return c.r > 0.7f && c.g > 0.3f && c.g < 0.7f && c.b < 0.25f; };
    auto cyan = [](Color c) { return c.b > 0.7f && c.g > 0.6f && c.r < 0.3f; };
    EXPECT_GT(Count(shown, view, orange), 800);
    EXPECT_GT(Count(shown, view, cyan), 100);

    // The driving controls answer the mouse like a finger.
    EXPECT_TRUE(gasHeld);
    EXPECT_TRUE(gasReleased);
    EXPECT_GT(wheelAngle, 20);
    // A slider follows the drag.
    EXPECT_NEAR(volume->value, 0.75f, 0.02f);
}

// The on-screen controls show while the player drives by mouse or touch,
// hide for the keyboard and the pad, and the setting can pin them.
TEST(WindowHud, OnScreenControlsFollowTheLastInputUnlessPinned) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "hud_scene.json").string()));
    WindowOptions o = TestWindow(h.dataDir());
    // Each row: the setting, what the player did last, whether the gas
    // pedal is drawn.
    struct Row {
        int setting;
        std::function<void()> act;
        bool drawn;
        const char* what;
    };
    const Vec2 empty{640, 40};
    const auto click = [empty] {
        WindowFrame::PushMouseButton(empty, true);
        WindowFrame::PushMouseButton(empty, false);
    };
    const std::vector<Row> rows = {
        {VehicleSettings::ControlsAuto, click, true, "auto, mouse"},
        {VehicleSettings::ControlsAuto,
         [] {
             WindowFrame::PushKey(Key::Up, true);
             WindowFrame::PushKey(Key::Up, false);
         },
         false, "auto, keyboard"},
        {VehicleSettings::ControlsAuto, click, true, "auto, mouse again"},
        {VehicleSettings::ControlsAuto, [] { WindowFrame::PushGamepad("leftx", 0.9f); }, false, "auto, stick"},
        {VehicleSettings::ControlsAlways, [] { WindowFrame::PushGamepad("leftx", 0); }, true, "always, stick"},
        {VehicleSettings::ControlsNever, click, false, "never, mouse"},
    };
    std::vector<Pixels> shots;
    size_t row = 0;
    std::string err;
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() < 4) return true;
        const int phase = (f.frame() - 4) % 6;
        if (phase == 0) {
            if (row == rows.size()) return false;
            VehicleSettings::SetOnScreenControls(rows[row].setting);
            rows[row].act();
        } else if (phase == 5) {
            shots.push_back(f.Capture());
            if (row == 1) f.Save(ShotDir() / "window_hud_keyboard.png", err);
            ++row;
        }
        return true;
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_EQ(shots.size(), rows.size());
    // The pedal's own picture: near black, darker than the ground behind it.
    const Rect gas = RectOf("/Hud/Gas");
    auto pedal = [](Color c) { return c.r < 0.2f && c.g < 0.2f && c.b < 0.25f; };
    const int drawnPixels = Count(shots[0], gas, pedal);
    ASSERT_GT(drawnPixels, 1000);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int n = Count(shots[i], gas, pedal);
        if (rows[i].drawn) EXPECT_GT(n, drawnPixels / 2) << rows[i].what;
        else EXPECT_LT(n, drawnPixels / 4) << rows[i].what;
    }
}

}  // namespace
}  // namespace ct
