// A save with no car-park level left, in the window: the notice comes up
// where the offer would, and a click on DRIVE ON gives the car back.
#include <gtest/gtest.h>

#include <string>

#include "WindowTestSupport.h"
#include "gameplay/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/WindowFrame.h"
#include "platform/render/WindowFrontEnd.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

// Sets up a save with no car-park level to offer, puts the car into the car park and closes the
// notice with a mouse click. The frame callback moves through entering, seeing the notice,
// pressing and releasing, each scheduled from the frame of the one before. What holds only while
// the notice is up, the picture and the held car, is recorded in the callback; the freed car and
// the closed panel are checked after the window has ended.
TEST(NoticeWindow, NoLevelLeftShowsTheNoticeAndDriveOnFreesTheCar) {
    Harness h(true);
    h.prefs().SetInt(keys::OneTime, 1);
    h.prefs().SetInt(keys::TotalCans, 5);
    h.prefs().SetInt(keys::GameMission, 4);
    h.prefs().SetInt(keys::CarParkLevel, 3);
    ASSERT_TRUE(h.load("3- DirorEzed"));
    const std::string notice = "/Canvas/Notice_Panel";
    bool entered = false, shown = false, held = false;
    int pressAt = -1, releaseAt = -1;
    Pixels shot;
    std::string err;

    WindowOptions o = TestWindow(h.dataDir());
    o.seconds = 20;
    o.afterFrame = [&](WindowFrame& f) {
        GameManager* gm = GameManager::instance.get();
        if (!gm || !gm->CurrentCar) return false;
        GameObject* car = gm->CurrentCar.get();
        if (!entered && f.frame() == 5) {
            // The place is activated before the car is moved onto it, so the car arrives at an
            // active car park.
            gm->CarParkPlace->SetActive(true);
            car->transform().SetPosition(gm->CarParkPlace->transform().position());
            entered = true;
        }
        // The shown flag makes this run once, on the first frame the notice is active. The
        // kinematic state has to be read here, because the click later releases the car.
        if (!shown && h.active(notice)) {
            shown = true;
            shot = f.Capture();
            f.Save(ShotDir() / "notice_no_level_left.png", err);
            held = car->GetComponent<Rigidbody>()->isKinematic;
            pressAt = f.frame() + 2;
        }
        const Vec2 driveOn = RectOf(notice + "/Box/DriveOn").Center();
        // A notice first seen on frame 12 is pressed on 14 and released on 17, and the run ends on
        // 20. Until then pressAt and releaseAt stay at -1, which matches no frame.
        if (f.frame() == pressAt) {
            WindowFrame::PushMouseMove(driveOn);
            WindowFrame::PushMouseButton(driveOn, true);
            releaseAt = f.frame() + 3;
        }
        if (f.frame() == releaseAt) WindowFrame::PushMouseButton(driveOn, false);
        // The three frames after the release give the click time to take effect before the checks.
        // If no notice appears, releaseAt stays negative and this line never ends the run.
        return releaseAt < 0 || f.frame() < releaseAt + 3;
    };
    ASSERT_EQ(RunWindow(o), 0);
    ASSERT_TRUE(shown) << "no notice after entering the car park";
    EXPECT_TRUE(held) << "the car is held while the notice is up";
    EXPECT_EQ(h.text(notice + "/Box/Title"), "ALL DONE");
    EXPECT_NE(h.text(notice + "/Box/Message").find("car park"), std::string::npos);
    // The box is drawn: its dark fill takes most of its rect (text and
    // buttons the rest).
    const Rect box = RectOf(notice + "/Box");
    EXPECT_GT(Count(shot, box, [](Color c) { return Near(c, Hex("1c2633"), 0.05f); }), box.w * box.h / 2);
    EXPECT_FALSE(h.active(notice)) << "DRIVE ON did not close the notice";
    // The car is fetched again because the callback's pointer was local to each frame.
    GameObject* car = GameManager::instance ? GameManager::instance->CurrentCar.get() : nullptr;
    ASSERT_TRUE(car);
    EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic) << "the car is still held";
    EXPECT_EQ(h.prefs().GetInt(keys::CarParkMode), 0);
}

}  // namespace
}  // namespace ct
