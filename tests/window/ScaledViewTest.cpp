// Quality low draws the 3D view at fewer pixels and stretches it onto the
// window; the UI on top stays at the window's own size.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/render/ScaledTarget.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

bool Reddish(Color c) { return c.r > 0.3f && c.g < c.r * 0.45f && c.b < c.r * 0.45f; }

TEST(ScaledTarget, SizesFollowTheQuality) {
    EXPECT_EQ(ScaledTarget::ScaleFor(DisplaySettings::Low), 0.5f);
    EXPECT_EQ(ScaledTarget::ScaleFor(DisplaySettings::High), 1.0f);
    EXPECT_EQ(ScaledTarget::ScaleFor(7), 1.0f) << "an unknown quality draws at full size";
    EXPECT_EQ(ScaledTarget::Scaled(1280, 0.5f), 640);
    EXPECT_EQ(ScaledTarget::Scaled(1081, 0.5f), 541);
    EXPECT_EQ(ScaledTarget::Scaled(1, 0.5f), 1) << "never an empty target";
}

TEST(ScaledTarget, TheLowViewFillsTheWindowUnderASharpUi) {
    Harness h(true);
    ASSERT_TRUE(h.loadFile((FixturesDir() / "window_scene.json").string()));
    Pixels high, low;
    Rect car;
    WindowOptions o = TestWindow(h.dataDir());
    o.afterFrame = [&](WindowFrame& f) {
        if (f.frame() == 3) {
            high = f.Capture();
            Camera* cam = Camera::main();
            const Vec3 s = cam->WorldToScreenPoint(Engine::Get().FindPath("/PlayerCar/Body")->transform().position());
            car = {s.x - 220, s.y - 140, 440, 280};
            DisplaySettings::SetQuality(DisplaySettings::Low);
        }
        if (f.frame() == 6) {
            low = f.Capture();
            return false;
        }
        return true;
    };
    const int before = DisplaySettings::quality();
    DisplaySettings::SetQuality(DisplaySettings::High);
    const int code = RunWindow(o);
    DisplaySettings::SetQuality(before);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(low.width, Screen::width);
    ASSERT_EQ(low.height, Screen::height);
    std::string err;
    Screenshot::SavePng(low, ShotDir() / "window_fixture_low.png", err);

    // The car is where it was, as large: the view is stretched over the
    // whole window, not drawn into a corner of it.
    const int redHigh = Count(high, car, Reddish), redLow = Count(low, car, Reddish);
    EXPECT_GT(redHigh, 4000);
    EXPECT_NEAR(redLow, redHigh, redHigh * 0.25);
    const Rect right{car.x + car.w * 0.5f, car.y, car.w * 0.5f, car.h}, left{car.x, car.y, car.w * 0.5f, car.h};
    EXPECT_NEAR(Count(low, right, Reddish), Count(high, right, Reddish), redHigh * 0.15);
    EXPECT_NEAR(Count(low, left, Reddish), Count(high, left, Reddish), redHigh * 0.15);

    // A panel of the UI covers its rect in its own colour to within a few
    // pixels of its sides (clear of its round corners): drawn at the
    // window's size, not stretched with the view.
    const Rect shown = RectOf("/Canvas/ShownPanel");
    EXPECT_TRUE(Covers(low, {shown.x, shown.y + shown.h * 0.45f, shown.w, shown.h * 0.3f}, Hex("#2a60e8"), 3));
}

}  // namespace
}  // namespace ct
