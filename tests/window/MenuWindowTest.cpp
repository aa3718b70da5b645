// The menu in the window: the player clicks through home, garage, special
// cars, shop and settings with the mouse; each screen is photographed and
// checked where its panels and buttons should be.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// The share of a rect's pixels near a colour (button captions and edges
// take the rest).
float Share(const Pixels& p, Rect r, Color c, float tolerance = 0.08f) {
    const int n = Count(p, r, [&](Color x) { return Near(x, c, tolerance); });
    return r.w * r.h > 0 ? static_cast<float>(n) / (r.w * r.h) : 0;
}

TEST(MenuWindow, EachScreenIsDrawnWhereItsButtonsAre) {
    Harness h(true);
    ASSERT_TRUE(h.load("MainMenu"));

    // One screen per step: what to click to get there, then a picture.
    struct Step {
        const char* shot;
        std::vector<std::string> clicks;
    };
    const std::vector<Step> steps = {
        {"home", {}},
        {"garage", {"/Canvas/Main_Menu/Menu/Garage"}},
        {"special_cars", {"/Canvas/Customization_Menu/SpecialCars"}},
        {"shop", {"/Canvas/Back_Button", "/Canvas/Main_Menu/Menu/Shop"}},
        {"settings", {"/Canvas/Back_Button", "/Canvas/Main_Menu/Menu/Settings"}},
        {"settings_controls", {"/Canvas/Settings_Panel/Card/ControlsTab"}},
        {"settings_audio", {"/Canvas/Settings_Panel/Card/AudioTab"}},
    };
    // Rects are read while their screen shows (hidden objects keep theirs).
    std::map<std::string, Pixels> shots;
    size_t step = 0, click = 0;
    int next = 20;  // first frames: the showroom settles
    bool down = false;
    std::string err;

    WindowOptions o = TestWindow(h.dataDir());
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() < next) return true;
        const Step& s = steps[step];
        if (click < s.clicks.size()) {
            const Vec2 at = RectOf(s.clicks[click]).Center();
            WindowFrame::PushMouseButton(at, !down);
            if (down) ++click;
            down = !down;
            next = f.frame() + (down ? 1 : 12);
            return true;
        }
        shots[s.shot] = f.Capture();
        f.Save(ShotDir() / (std::string("menu_") + s.shot + ".png"), err);
        click = 0;
        next = f.frame() + 2;
        return ++step < steps.size();
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_EQ(shots.size(), steps.size());

    const Color green = Hex("#2f9e5b"), blue = Hex("#2f6fb0"), grey = Hex("#44505e");
    // The rects of the objects checked below, as laid out on the 1280 x 720
    // test window (a hidden object keeps its rect).
    auto rect = [](float x, float y, float w, float h) { return Rect{x, y, w, h}; };
    const std::string C = "/Canvas";

    // Home: the menu column's buttons, and a car on the stand between the panels.
    const Pixels& home = shots["home"];
    EXPECT_GT(Share(home, RectOf(C + "/Main_Menu/Menu/Play"), green), 0.6f);
    EXPECT_GT(Share(home, RectOf(C + "/Main_Menu/Menu/Shop"), blue), 0.6f);
    const int carPixels = Count(home, rect(440, 200, 400, 320), [](Color c) {
        return c.r > 0.45f && std::abs(c.r - c.g) < 0.08f && std::abs(c.g - c.b) < 0.1f;  // silver paint
    });
    EXPECT_GT(carPixels, 4000);

    // Garage: the select button, the stat panel and the car in between.
    const Pixels& garage = shots["garage"];
    const Rect firstStat = RectOf(C + "/Customization_Menu/CarPanels/City Hatch/Stats/Row1/Select");
    EXPECT_GT(Share(garage, RectOf(C + "/Customization_Menu/Select"), green), 0.6f);
    EXPECT_GT(Share(garage, firstStat, grey), 0.6f);
    EXPECT_LT(Share(home, firstStat, grey), 0.1f);

    // Special cars: the class tabs and the first page's view buttons.
    const Pixels& special = shots["special_cars"];
    EXPECT_GT(Share(special, RectOf(C + "/Special_Cars_Panel/Tabs/ClassA"), grey), 0.6f);
    EXPECT_GT(Share(special, RectOf(C + "/Special_Cars_Panel/Pages/Class A/Cadilac 1/View"), blue), 0.6f);

    // Shop: the coin packs' get buttons.
    const Pixels& shop = shots["shop"];
    EXPECT_GT(Share(shop, RectOf(C + "/Purchase_Panel/GoldPanel/Gold420/Get"), green), 0.6f);
    EXPECT_GT(Share(shop, RectOf(C + "/Purchase_Panel/GoldPanel/Gold8000/Get"), green), 0.6f);

    // Settings, one tab at a time: the display choices; the bindings and the
    // steering buttons; the volume sliders drawn with their fill.
    const std::string card = C + "/Settings_Panel/Card";
    const Pixels& settings = shots["settings"];
    EXPECT_GT(Share(settings, RectOf(card + "/Display/ModeChoice"), blue), 0.5f);
    EXPECT_GT(Share(settings, RectOf(card + "/Display/QualityChoice"), blue), 0.5f);
    const Pixels& controls = shots["settings_controls"];
    EXPECT_GT(Share(controls, RectOf(card + "/Controls/Key0"), grey), 0.5f);
    EXPECT_LT(Share(controls, RectOf(card + "/Display/ModeChoice"), blue), 0.1f);  // the display tab is hidden
    EXPECT_GT(Share(controls, RectOf(card + "/Controls/TouchButtons"), blue), 0.5f);
    const Pixels& audio = shots["settings_audio"];
    const Color fill{0.32f, 0.78f, 0.42f, 1};
    for (const char* slider : {"/Audio/MasterSlider", "/Audio/VolumeSlider"}) {
        SCOPED_TRACE(slider);
        const Rect r = RectOf(card + slider);
        EXPECT_GT(Count(audio, rect(r.x + 20, r.y, 300, r.h), [&](Color c) { return Near(c, fill, 0.1f); }), 1000);
    }
}

}  // namespace
}  // namespace ct
