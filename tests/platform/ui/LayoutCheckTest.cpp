#include "platform/ui/LayoutCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/DisplaySettings.h"
#include "platform/core/Screen.h"
#include "platform/graphics/Camera.h"
#include "platform/ui/Canvas.h"
#include "support/Harness.h"
#include "support/SceneBuilder.h"

namespace ct {
namespace {

using Obj = test::SceneBuilder::Object;

// A rect of w x h at (x, y) from `anchor` of a full-screen parent, in the
// 1280 x 720 layout's units.
Obj At(const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    return Obj(name).rect(anchor, anchor,
                          {{"offsetMin", test::SceneBuilder::Array(offset)},
                           {"offsetMax", test::SceneBuilder::Array({offset.x + size.x, offset.y + size.y})}});
}

Obj ButtonAt(const std::string& name, Vec2 anchor, Vec2 offset, Vec2 size) {
    return At(name, anchor, offset, size).with("Image").with("Button");
}

std::string Faults() {
    std::string all;
    for (const std::string& f : LayoutCheck::Run()) all += f + "\n";
    return all;
}

// Each fault the check names, from one screen that has it and is right at
// 1280 x 720, seen at the window shape that shows it.
TEST(LayoutCheck, NamesEachFaultAtTheShapeThatShowsIt) {
    struct Row {
        const char* what;
        Obj control;
        int width, height;
        float uiScale;
        const char* fault;
    };
    const Row rows[] = {
        // Laid out from the top left, an exit button 20 units from the
        // right edge ends mid-screen on 21:9.
        {"edge", ButtonAt("Exit", {0, 0}, {1110, 16}, {150, 56}), 2560, 1080, 1,
         "drifted from the right edge: /Canvas/Exit"},
        {"pinned", ButtonAt("Exit", {1, 0}, {-170, 16}, {150, 56}), 2560, 1080, 1, nullptr},
        // Laid out from the top, a bottom bar's button leaves a gap under
        // it on 4:3.
        {"bottom", ButtonAt("Next", {0.5f, 0}, {-90, 640}, {180, 60}), 1024, 768, 1,
         "drifted from the bottom edge: /Canvas/Next"},
        // The UI scale's top end leaves 1152 units across.
        {"outside", ButtonAt("Wide", {0, 0.5f}, {0, -30}, {1280, 60}), 1920, 1080, 1.5f,
         "control outside the window: /Canvas/Wide"},
        {"small", ButtonAt("Tiny", {0.5f, 0.5f}, {-10, -10}, {20, 20}), 1024, 768, 1,
         "control too small: /Canvas/Tiny"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Harness h;
        test::SceneBuilder scene;
        scene.add(Obj("Canvas").with("Canvas").with("RectTransform").child(row.control));
        ASSERT_TRUE(h.loadJson(scene.text()));
        h.frame();
        EXPECT_EQ(Faults(), "");
        Canvas::LayoutAt at(row.width, row.height, row.uiScale);
        if (row.fault) EXPECT_NE(Faults().find(row.fault), std::string::npos) << Faults();
        else EXPECT_EQ(Faults(), "");
    }
}

// A close button laid on a dialogue box it is not a child of leaves the box
// when the two are anchored apart; two buttons that meet on a narrow window
// overlap; a text that fits at 1280 x 720 is measured again at the size
// drawn.
TEST(LayoutCheck, SeesPanelsLeftControlsMetAndTextsOverflowing) {
    Harness h;
    test::SceneBuilder scene;
    scene.add(Obj("Canvas")
                  .with("Canvas")
                  .with("RectTransform")
                  .child(At("Box", {0.5f, 1}, {-550, -250}, {1100, 230}).with("Image"))
                  .child(ButtonAt("Close", {0, 0}, {1132, 478}, {48, 48}))
                  .child(ButtonAt("Left", {0, 0.5f}, {500, -200}, {120, 60}))
                  .child(ButtonAt("Right", {1, 0.5f}, {-630, -200}, {120, 60}))
                  .child(At("Words", {0.5f, 0.5f}, {-100, -100}, {200, 40})
                             .with("Text", {{"text", "twenty characters..."}, {"fontSize", 20}})));
    ASSERT_TRUE(h.loadJson(scene.text()));
    h.frame();
    // Ten pixels a character: the text needs all of its 200 units at 1280 x 720.
    LayoutCheck::SetTextFits([](const std::string& text, float, float w, float) { return text.size() * 10 <= w; });
    EXPECT_EQ(Faults(), "");
    {
        Canvas::LayoutAt at(1024, 768, 1);  // the box moves down, the close button stays; 200 units are 160 px
        EXPECT_NE(Faults().find("left its panel: /Canvas/Close /Canvas/Box"), std::string::npos) << Faults();
        EXPECT_NE(Faults().find("text does not fit: /Canvas/Words"), std::string::npos) << Faults();
    }
    {
        Canvas::LayoutAt at(1920, 1080, 1.5f);  // 1152 units across: the two meet
        EXPECT_NE(Faults().find("controls overlap: /Canvas/Left /Canvas/Right"), std::string::npos) << Faults();
    }
    LayoutCheck::SetTextFits({});
}

// The reference layout fits the window whole; the UI scale grows it only
// as far as the smallest canvas every screen is laid out for.
TEST(LayoutCheck, CanvasScaleFollowsTheWindowAndTheUiScale) {
    struct Row {
        int width, height;
        float uiScale, scale;
    };
    const Row rows[] = {
        {1280, 720, 1, 1},  {1920, 1080, 1, 1.5f},   {1024, 768, 1, 0.8f},      {2560, 1080, 1, 1.5f},
        {3840, 2160, 1, 3}, {1280, 720, 0.8f, 0.8f}, {1920, 1080, 1.1f, 1.65f}, {1920, 1080, 1.5f, 1920 / 1152.0f}};
    Harness h;
    test::SceneBuilder scene;
    scene.add(Obj("Canvas").with("Canvas").with("RectTransform"));
    ASSERT_TRUE(h.loadJson(scene.text()));
    const Canvas* canvas = h.get<Canvas>("/Canvas");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height) + " " + std::to_string(row.uiScale));
        Canvas::LayoutAt at(row.width, row.height, row.uiScale);
        EXPECT_NEAR(canvas->scaleFactor(), row.scale, 1e-4f);
    }
    DisplaySettings::SetUiScale(0.9f);
    EXPECT_NEAR(canvas->scaleFactor(), 0.9f, 1e-4f);  // the player's setting when nothing overrides it
}

// A 4:3 window sees the side-to-side view a 16:9 one does (more above and
// below); a 21:9 one the same height and more at the sides.
TEST(LayoutCheck, TheCameraKeepsTheSixteenByNineWidthOfView) {
    Harness h;
    test::SceneBuilder scene;
    scene.add(Obj("Cam").tag("MainCamera").with("Camera", {{"fieldOfView", 60}}));
    ASSERT_TRUE(h.loadJson(scene.text()));
    const Camera* cam = h.get<Camera>("/Cam");
    auto halfWidth = [&] { return std::tan(cam->verticalFieldOfView() * kDeg2Rad / 2) * cam->aspect(); };
    Screen::SetResolution(1920, 1080, false);
    const float wide = halfWidth();
    EXPECT_FLOAT_EQ(cam->verticalFieldOfView(), 60);
    Screen::SetResolution(1024, 768, false);
    EXPECT_NEAR(halfWidth(), wide, 1e-4f);
    EXPECT_GT(cam->verticalFieldOfView(), 60);
    Screen::SetResolution(2560, 1080, false);
    EXPECT_FLOAT_EQ(cam->verticalFieldOfView(), 60);
    EXPECT_GT(halfWidth(), wide);
}

}  // namespace
}  // namespace ct
