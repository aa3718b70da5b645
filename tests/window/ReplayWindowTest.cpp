// Watching a saved run in the window as a player does: Play, then Replays
// by mouse, the first run by Enter, the replay bar by mouse (faster, the
// orbit camera), the ghost beside a player's next try, and Esc back to the
// menu. Every press is a real event through the window front end.
#include <gtest/gtest.h>

#include <string>

#include "KeyboardDriver.h"
#include "WindowSteps.h"
#include "WindowTestSupport.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "progress/Keys.h"
#include "stunt/StuntDriving.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/GhostCar.h"
#include "stunt/replay/ReplayCamera.h"
#include "support/Harness.h"

namespace ct {
namespace {

using namespace windowtest;

std::string CarZ() {
    const VehicleController* car = VehicleController::Current();
    return car ? std::to_string(car->transform().position().z) : "none";
}

TEST(ReplayWindow, ASavedRunIsListedPlayedFasterFromTheOrbitCameraAndLeftWithEsc) {
    Harness h(true);
    h.prefs().SetInt(keys::OneTime, 1);
    // A run of the first course to watch, driven before the window opens.
    h.prefs().SetInt(keys::Loaded, 3);
    ASSERT_TRUE(h.load("StuntMode"));
    h.frame();
    ASSERT_TRUE(DriveToTheBay(h));
    h.prefs().SetInt(keys::Loaded, 3);
    ASSERT_TRUE(h.load("MainMenu"));

    const auto text = [&](const std::string& path) { return [&h, path] { return h.text(path); }; };
    const std::string bar = "/Canvas/ReplayBar/";
    Steps s;
    ASSERT_TRUE(s.Run(h, {
                             s.Wait(20),
                             s.Click("/Canvas/Main_Menu/Menu/Play"),
                             s.Wait(10),
                             s.Click("/Canvas/Mission_Menu/Replays"),
                             s.Wait(6),
                             s.Shoot("replay_list"),
                             s.Note("row",
                                    [] {
                                        GameObject* row = Engine::Get().FindPath("/Canvas/Replays_Panel/Card/Row0");
                                        return row && row->activeInHierarchy() ? std::string("shown") : "hidden";
                                    }),
                             s.Do([] { TapKey(Key::Return); }),
                             Steps::SceneIs("StuntMode"),
                             s.Wait(90),
                             s.Note("z after 1.5 s", CarZ),
                             s.Note("bar", [&h, bar] { return h.active(bar + "Back") ? "shown" : "hidden"; }),
                             s.Note("hud", [&h] { return h.active("/Canvas/HUD") ? "shown" : "hidden"; }),
                             s.Click(bar + "Faster"),
                             s.Wait(4),
                             s.Note("speed", text(bar + "Speed")),
                             s.Note("scale", [] { return std::to_string(Time::timeScale); }),
                             s.Click(bar + "Camera"),
                             s.Wait(30),
                             s.Shoot("replay_orbit"),
                             s.Note("orbit",
                                    [] {
                                        auto* cam = Engine::Get().FindObjectOfType<ReplayCamera>();
                                        return cam && cam->enabled() ? std::string("on") : "off";
                                    }),
                             s.Note("ghost", [] { return Engine::Get().Find(GhostCar::kName) ? "shown" : "none"; }),
                             s.Do([] { TapKey(Key::Escape); }),
                             Steps::SceneIs("MainMenu"),
                             s.Wait(10),
                         }));
    EXPECT_EQ(s.seen["row"], "shown");
    EXPECT_GT(std::stof(s.seen["z after 1.5 s"]), -5.0f) << "the recording drives the car";
    EXPECT_EQ(s.seen["bar"], "shown");
    EXPECT_EQ(s.seen["hud"], "hidden");
    EXPECT_EQ(s.seen["speed"], "Playing  2x");
    EXPECT_EQ(std::stof(s.seen["scale"]), 2.0f);
    EXPECT_EQ(s.seen["orbit"], "on");
    EXPECT_EQ(s.seen["ghost"], "none") << "a replay shows no ghost";
}

}  // namespace
}  // namespace ct
