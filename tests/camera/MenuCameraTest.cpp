// The showroom camera: idle circling, the drag orbit and the switch
// between the two.
#include <gtest/gtest.h>

#include "camera/CameraMove_Menu.h"
#include "camera/DragCamera_Menu.h"
#include "camera/Rotate_Around.h"
#include "platform/input/Input.h"
#include "platform/ui/UIEventSystem.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Loads a small showroom scene and checks how three components share one camera. Rotate_Around
// circles the stand until the drag area is pressed; DragCamera_Menu then sets canDrag and disables
// the circling, and CameraMove_Menu places the camera from yaw, pitch and distance around its
// target. After each hand-over canDrag and the circling's enabled state are opposites. Some tests
// send pointer input through whole frames, others call Orbit directly with prepared touches.
constexpr char kScene[] = R"({"objects": [
    {"name": "Stand", "position": [0, 1, 0]},
    {"name": "Cam", "tag": "MainCamera", "position": [0, 3, -8], "rotation": [20, 30, 0], "components": [
        {"type": "Camera"},
        {"type": "CameraMove_Menu", "target": "/Stand", "distance": 8, "minDistance": 4, "maxDistance": 12},
        {"type": "Rotate_Around", "Car": "/Stand"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
        {"name": "DragArea", "components": [{"type": "RectTransform"}, {"type": "DragCamera_Menu"}]}]}]})";

struct Showroom {
    Harness h;
    CameraMove_Menu* cm = nullptr;
    Rotate_Around* circling = nullptr;
    DragCamera_Menu* drag = nullptr;
    // The half second lets the distance clamp, which comes 0.3 s after the start, happen before a
    // test reads the camera.
    Showroom() {
        UIEventSystem::Get();  // the drag area hears the pointer through it
        EXPECT_TRUE(h.loadJson(kScene));
        h.run(0.5);
        cm = h.get<CameraMove_Menu>("/Cam");
        circling = h.get<Rotate_Around>("/Cam");
        drag = h.get<DragCamera_Menu>("/Canvas/DragArea");
    }
    Transform& camera() { return h.find("/Cam")->transform(); }
};

// One turn is added or taken off, then the range applies: -400 becomes -40 and clamps to 10, 400
// becomes 40. 720 tells this from a full modulo: it folds to 360 and clamps to 80, where a modulo
// would give 0 and so 10.
TEST(MenuCamera, ClampAngleFoldsOneTurnThenClamps) {
    struct Case {
        float angle, expect;
    };
    for (const Case& c :
         {Case{-400, 10}, Case{400, 40}, Case{45, 45}, Case{-30, 10}, Case{90, 80}, Case{-720, 10}, Case{720, 80}})
        EXPECT_FLOAT_EQ(CameraMove_Menu::ClampAngle(c.angle, 10, 80), c.expect) << c.angle;
}

TEST(MenuCamera, StartTakesTheCameraAnglesAndClampsTheDistance) {
    Harness h;
    ASSERT_TRUE(h.loadJson(kScene));
    auto* cm = h.get<CameraMove_Menu>("/Cam");
    // Written before the first frame, so the start code meets a distance above maxDistance 12.
    cm->distance = 30;
    h.run(0.1);
    EXPECT_NEAR(cm->x, 30, 1e-3);
    EXPECT_NEAR(cm->y, 20, 1e-3);
    EXPECT_FLOAT_EQ(cm->distance, 30);  // not before 0.3 s
    h.run(0.3);
    EXPECT_FLOAT_EQ(cm->distance, 12);
}

TEST(MenuCamera, CirclesTheCarUntilTheDragAreaIsPressed) {
    Showroom s;
    EXPECT_TRUE(s.circling->enabled());
    EXPECT_FALSE(s.cm->canDrag);
    const Vec3 before = s.camera().position();
    s.h.run(2.0);
    const Vec3 after = s.camera().position();
    // Five degrees a second about the stand, at the same height and radius.
    const Vec3 a = before - Vec3(0, before.y, 0), b = after - Vec3(0, after.y, 0);
    // Both vectors have their height removed, so the angle between them is the turn about the
    // vertical: 2 s at 5 degrees a second gives 10.
    const float turned = std::acos(Dot(a.Normalized(), b.Normalized())) * kRad2Deg;
    EXPECT_NEAR(turned, 10, 0.2);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(Distance(after, Vec3(0, 1, 0)), Distance(before, Vec3(0, 1, 0)), 1e-3);

    s.drag->EnableDrag(true);
    EXPECT_TRUE(s.cm->canDrag);
    EXPECT_FALSE(s.circling->enabled());
    s.drag->voke();
    EXPECT_FALSE(s.cm->canDrag);
    EXPECT_TRUE(s.circling->enabled());
}

TEST(MenuCamera, OneFingerTurnsTheOrbit) {
    Showroom s;
    // Press on the drag area, then move ten pixels right.
    Input::SetPointer({400, 300}, true);
    s.h.frame();
    EXPECT_TRUE(s.cm->canDrag);
    const float yaw = s.cm->x;
    Input::SetPointer({410, 300}, true);
    s.h.frame();
    // Ten pixels give 35 degrees, so a pixel is worth 3.5.
    EXPECT_NEAR(s.cm->x - yaw, 35, 1e-3);
    // The camera sits on the orbit that yaw and pitch describe.
    const Quat q = Quat::Euler(s.cm->y, s.cm->x, 0);
    const Vec3 goal = q * Vec3(0, 0, -s.cm->distance) + Vec3(0, 1, 0);
    EXPECT_NEAR(Distance(s.camera().position(), goal), 0, 1e-3);
    // Letting go hands the camera back to the circling.
    Input::SetPointer({410, 300}, false);
    s.h.frame();
    EXPECT_FALSE(s.cm->canDrag);
    EXPECT_TRUE(s.circling->enabled());
}

TEST(MenuCamera, TouchesDoNothingWhileNotDragging) {
    Showroom s;
    // With the circling off, Orbit is the one thing left that could move the camera.
    s.circling->SetEnabled(false);
    const Vec3 before = s.camera().position();
    const float yaw = s.cm->x;
    s.cm->Orbit({Touch{0, {500, 300}, {10, 4}, TouchPhase::Moved}});
    EXPECT_EQ(s.cm->x, yaw);
    EXPECT_EQ(s.camera().position(), before);
}

TEST(MenuCamera, PinchingMovesTheCameraOnlyWithAPinchSpeed) {
    Showroom s;
    s.cm->canDrag = true;
    const std::vector<Touch> apart = {Touch{0, {300, 300}, {-20, 0}, TouchPhase::Moved},
                                      Touch{1, {700, 300}, {20, 0}, TouchPhase::Moved}};
    const float d = s.cm->distance;
    s.cm->Orbit(apart);
    EXPECT_FLOAT_EQ(s.cm->distance, d);

    s.cm->pinchSpeed = 0.5f;
    s.cm->lastDist = 0;
    s.cm->Orbit(apart);
    // Both fingers together travel 40 pixels, so the step is 40 * 0.5 / 10 = 2 and the distance
    // goes from 8 to 10. Closing by 20 pixels then takes 1 back, to 9. Both results lie inside the
    // 4 to 12 limits.
    EXPECT_FLOAT_EQ(s.cm->distance, d + 40 * 0.5f / 10);  // fingers apart push it away
    const std::vector<Touch> together = {Touch{0, {310, 300}, {10, 0}, TouchPhase::Moved},
                                         Touch{1, {690, 300}, {-10, 0}, TouchPhase::Moved}};
    s.cm->Orbit(together);
    EXPECT_FLOAT_EQ(s.cm->distance, d + 2 - 1);
}

}  // namespace
}  // namespace ct
