// The crosshair follows the finger at any canvas scale, and nothing keeps
// it on the screen; the aim keys and the right stick move it too, up to
// the screen's edge.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEventSystem.h"
#include "support/Harness.h"
#include "zombie/CrossHair.h"

namespace ct {
namespace {

// Drives a CrossHair on a one-canvas layout in three ways: a simulated pointer going through the
// event system, direct calls to its handlers, and held keys or a stick axis. Each test loads the
// same layout into the fixture's harness, steps frames so that the input takes effect, and
// compares the centre of the rectangle on the screen before and after. Screen y grows downward, so
// pushing the stick down is expected to raise y.
constexpr const char* kHud = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"CrossHair","components":[
      {"type":"RectTransform","anchorMin":[0.5,0.5],"anchorMax":[0.5,0.5],"offsetMin":[-40,-40],"offsetMax":[40,40]},
      {"type":"Image","sprite":"crosshair"},
      {"type":"CrossHair","canvas":"/Canvas"}]}]}]})";

class CrossHairTest : public ::testing::Test {
protected:
    Vec2 Centre() const { return h.get<RectTransform>("/Canvas/CrossHair")->ScreenRect().Center(); }
    Harness h;
};

TEST_F(CrossHairTest, MovesWithTheFingerAtAnyCanvasScale) {
    struct Case {
        int width, height;  // canvas scale 0.5, 1, 1.5, 2
    };
    // A failed ASSERT_TRUE returns only from this lambda, so the loop below still tries the other
    // resolutions.
    const auto check = [&](Case c) {
        Screen::SetResolution(c.width, c.height, false);
        ASSERT_TRUE(h.loadJson(kHud));
        UIEventSystem::Get();
        h.frame();
        const Vec2 start = Centre();
        // A finger dragged in five steps through the event system.
        Input::SetPointer(start, true);
        // The press gets a frame of its own before the finger moves, so the drag begins on the
        // crosshair with no movement in it.
        h.frame();
        Vec2 finger = start;
        for (int i = 0; i < 5; ++i) {
            finger = finger + Vec2{24, -10};
            Input::SetPointer(finger, true);
            h.frame();
        }
        Input::SetPointer(finger, false);
        h.frame();
        const Vec2 moved = Centre() - start;
        // Five steps of (24, -10) pixels make (120, -50) at every scale. Adding pixels to the
        // canvas offsets unscaled would give 240 across at scale 2 and 60 at scale 0.5.
        EXPECT_NEAR(moved.x, 120, 1e-3);
        EXPECT_NEAR(moved.y, -50, 1e-3);
    };
    for (Case c : {Case{640, 360}, Case{1280, 720}, Case{1920, 1080}, Case{2560, 1440}}) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        check(c);
    }
}

TEST_F(CrossHairTest, NothingKeepsItOnTheScreen) {
    ASSERT_TRUE(h.loadJson(kHud));
    h.frame();
    PointerEventData drag;
    drag.delta = {-2000, 900};
    h.get<CrossHair>("/Canvas/CrossHair")->OnDrag(drag);
    EXPECT_NEAR(Centre().x, 640 - 2000, 1e-3);
    EXPECT_NEAR(Centre().y, 360 + 900, 1e-3);
    // The other pointer events leave it where it is.
    auto* cross = h.get<CrossHair>("/Canvas/CrossHair");
    const Vec2 at = Centre();
    // The same large delta is handed to each handler, so one that applied it would visibly move
    // the crosshair.
    cross->OnBeginDrag(drag);
    cross->OnEndDrag(drag);
    cross->OnPointerDown(drag);
    EXPECT_EQ(Centre(), at);
}

TEST_F(CrossHairTest, AimKeysAndTheRightStickMoveItUpToTheEdge) {
    ASSERT_TRUE(h.loadJson(kHud));
    h.frame();
    struct Case {
        const char* what;
        std::function<void(bool)> hold;
        Vec2 direction;
    };
    const Case cases[] = {
        {"L", [](bool d) { Input::SetKey(Key::L, d); }, {1, 0}},
        {"J", [](bool d) { Input::SetKey(Key::J, d); }, {-1, 0}},
        {"I", [](bool d) { Input::SetKey(Key::I, d); }, {0, -1}},
        {"stick down", [](bool d) { Input::SetGamepadAxis("AimY", d ? -1.0f : 0.0f); }, {0, 1}},
    };
    for (const Case& c : cases) {
        // Read again for each case, because the crosshair stays where the case before left it.
        const Vec2 start = Centre();
        c.hold(true);
        h.run(0.2);
        c.hold(false);
        h.frame();
        const Vec2 moved = Centre() - start;
        EXPECT_NEAR(moved.x, c.direction.x * CrossHair::kAimSpeed * 0.2f, 15) << c.what;
        EXPECT_NEAR(moved.y, c.direction.y * CrossHair::kAimSpeed * 0.2f, 15) << c.what;
    }
    // Held long, it stops with its centre on the edge.
    Input::SetKey(Key::L, true);
    h.run(5);
    Input::SetKey(Key::L, false);
    // The centre is what stops at the edge, so half of the image hangs past it.
    EXPECT_NEAR(Centre().x, Screen::width, 1e-3);
}

}  // namespace
}  // namespace ct
