// Watching a saved run in the window as a player does: Play, then Replays
// by mouse, the first run by Enter, the replay bar by mouse (faster, the
// orbit camera), the ghost beside a player's next try, and Esc back to the
// menu. Every press is a real event through the window front end.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KeyboardDriver.h"
#include "WindowSteps.h"
#include "WindowTestSupport.h"
#include "app/CoursePilot.h"
#include "platform/core/Engine.h"
#include "platform/core/Tags.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Image.h"
#include "progress/Keys.h"
#include "progress/Names.h"
#include "stunt/StuntDriving.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/GhostCar.h"
#include "stunt/replay/ReplayCamera.h"
#include "stunt/replay/ReplayLibrary.h"
#include "stunt/replay/ReplaySession.h"
#include "stunt/replay/StoryReplay.h"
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
                             s.Wait(3),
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

using StepList = std::vector<Steps::Step>;

StepList Join(std::initializer_list<StepList> parts) {
    StepList all;
    for (const StepList& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Play, then Replays: the list of saved runs, the first one in focus.
StepList OpenTheSavedRuns(Steps& s) {
    return {s.Wait(20), s.Click("/Canvas/Main_Menu/Menu/Play"), s.Wait(10), s.Click("/Canvas/Mission_Menu/Replays"),
            s.Wait(6)};
}

// A button of the replay bar pressed `times` times, as a person does.
StepList Press(Steps& s, const std::string& button, int times = 1) {
    StepList steps;
    for (int i = 0; i < times; ++i) {
        steps.push_back(s.Click("/Canvas/ReplayBar/" + button));
        steps.push_back(s.Wait(3));
    }
    return steps;
}

// The story replay's car has nothing a trigger or a contact could see.
std::string HiddenFromTriggers() {
    GameObject* car = Engine::Get().Find(StoryReplay::kCarName);
    std::vector<Collider*> colliders;
    if (car) car->GetComponentsInChildren(colliders);
    return car && colliders.empty() && !car->GetComponent<Rigidbody>() && !car->CompareTag(tags::Player) ? "yes" : "no";
}

std::string FramesPlayed() { return std::to_string(ReplaySession::result().frames); }
long Advanced(std::map<std::string, std::string>& seen, const std::string& from, const std::string& to) {
    return std::stol(seen[to]) - std::stol(seen[from]);
}

// Course 9's bars turn a little every frame, so a replay that ran other
// frames than the recorded ones would meet them elsewhere. The run is
// recorded at 75 frames a second and watched on a 60 Hz display, slowed,
// paused and sped up on the way: the window plays the recorded frames and
// ends where the recording did, to the bit.
TEST(ReplayWindow, ACourseWithSweepingBarsEndsAtTheRecordedPoseWhateverTheSpeedAndDisplayRate) {
    Harness h(true);
    h.prefs().SetInt(keys::OneTime, 1);
    h.prefs().SetInt(keys::Loaded, 3);
    h.prefs().SetInt(keys::StuntLevels, 8);
    ASSERT_TRUE(h.load("StuntMode"));
    constexpr float kRecorded = 1.0f / 75.0f;
    h.frame(kRecorded);
    StuntManager* sm = StuntManager::Instance.get();
    ASSERT_TRUE(sm && sm->Levels.size() > 8 && sm->Levels[8]);
    CoursePilot pilot(*sm->Levels[8]);
    ASSERT_TRUE(h.runUntil(
        [&] {
            pilot.Step();
            return sm->GameCompleteMenu && sm->GameCompleteMenu->activeInHierarchy();
        },
        60, kRecorded));
    Input::Reset();
    std::string error;
    const std::optional<ReplayFile> run = ReplayFile::Load(h.dataDir() / "replays" / "stunt-09-best.ctreplay", error);
    ASSERT_TRUE(run) << error;
    h.prefs().SetInt(keys::Loaded, 3);
    ASSERT_TRUE(h.load("MainMenu"));

    Steps s;
    const bool ran = s.Run(h,
                           Join({OpenTheSavedRuns(s),
                                 {s.Do([] { TapKey(Key::Return); }), Steps::SceneIs("StuntMode"), s.Wait(30)},
                                 Press(s, "Slower", 2),
                                 {s.Note("slow from", FramesPlayed), s.Wait(40), s.Note("slow to", FramesPlayed)},
                                 Press(s, "Toggle"),
                                 {s.Note("paused from", FramesPlayed), s.Wait(20), s.Note("paused to", FramesPlayed)},
                                 Press(s, "Toggle"),
                                 Press(s, "Faster", 4),
                                 {s.Note("fast from", FramesPlayed), s.Wait(10), s.Note("fast to", FramesPlayed),
                                  Steps::Until([] { return ReplaySession::result().ended; }), s.Wait(5)}}));
    ASSERT_TRUE(ran);
    // 40 display frames at a quarter speed are 1/6 s of the run: 12.5 recorded
    // frames; 10 at four times are 2/3 s: 50.
    EXPECT_NEAR(Advanced(s.seen, "slow from", "slow to"), 12.5, 1);
    EXPECT_EQ(Advanced(s.seen, "paused from", "paused to"), 0);
    EXPECT_NEAR(Advanced(s.seen, "fast from", "fast to"), 50, 1);
    const ReplaySession::Result& end = ReplaySession::result();
    ASSERT_TRUE(end.ended);
    EXPECT_EQ(end.outcome, run->outcome);
    EXPECT_EQ(std::bit_cast<uint32_t>(end.seconds), std::bit_cast<uint32_t>(run->seconds));
    const float got[] = {end.end.position.x, end.end.position.y, end.end.position.z, end.end.rotation.x,
                         end.end.rotation.y, end.end.rotation.z, end.end.rotation.w};
    const float want[] = {run->end.position.x, run->end.position.y, run->end.position.z, run->end.rotation.x,
                          run->end.rotation.y, run->end.rotation.z, run->end.rotation.w};
    for (size_t i = 0; i < std::size(got); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i])) << "pose component " << i;
}

// A story drive is shown as the car's path through a live city: the player
// has no car meanwhile, the shown one has nothing a trigger could see, the
// bar pauses and speeds it, and the mission state is as it was.
TEST(ReplayWindow, AStoryDriveIsWatchedAsTheCarsPathWhichNothingInTheCityTakesForThePlayer) {
    Harness h(true);
    h.prefs().SetInt(keys::OneTime, 1);
    h.prefs().SetInt(keys::GameMission, 4);
    ASSERT_TRUE(h.load(scenes::City));
    const GameObject* place = h.find("/PlayerPosition");
    ASSERT_TRUE(place);
    const Pose start{place->transform().position(), place->transform().rotation()};
    ReplayFile run;
    run.kind = ReplayFile::Kind::Story;
    run.scene = scenes::City;
    run.course = 4;
    for (int i = 0; i < 60; ++i)  // six seconds down the street at 5 m/s
        run.track.push_back({start.position + start.rotation * Vec3{0, 0, 0.5f * i}, start.rotation});
    run.outcome = ReplayFile::Outcome::Finished;
    run.seconds = 6;
    run.end = run.track.back();
    std::string error;
    ASSERT_TRUE(ReplayLibrary::Keep(run, false, error)) << error;
    h.prefs().SetInt(keys::Loaded, 3);
    ASSERT_TRUE(h.load("MainMenu"));

    const auto along = [start] {
        const GameObject* car = Engine::Get().Find(StoryReplay::kCarName);
        if (!car) return std::string("none");
        const Vec3 d = car->transform().position() - start.position;
        return std::to_string(d.Length());
    };
    Steps s;
    ASSERT_TRUE(s.Run(h,
                      Join({OpenTheSavedRuns(s),
                            {s.Note("caption",
                                    [&h] {
                                        const Image* row = h.get<Image>("/Canvas/Replays_Panel/Card/Row0");
                                        return row ? row->ShownCaption() : "";
                                    }),
                             s.Do([] { TapKey(Key::Return); }), Steps::SceneIs(scenes::City), s.Wait(60),
                             s.Note("after 1 s", along),
                             s.Note("player", [] { return VehicleController::Current() ? "a car" : "none"; }),
                             s.Note("hidden from triggers", HiddenFromTriggers)},
                            Press(s, "Toggle"),
                            {s.Note("paused at", along), s.Wait(30), s.Note("still at", along)},
                            Press(s, "Toggle"),
                            Press(s, "Faster"),
                            Press(s, "Camera"),
                            {s.Wait(20), s.Shoot("story_replay"),
                             Steps::Until([] { return ReplaySession::result().ended; }), s.Note("at the end", along)},
                            Press(s, "Again"),
                            {s.Wait(40), s.Note("after a restart", along), s.Do([] { TapKey(Key::Escape); }),
                             Steps::SceneIs("MainMenu"), s.Wait(5)}})));
    EXPECT_NE(s.seen["caption"].find("Story mission 5"), std::string::npos) << s.seen["caption"];
    EXPECT_NEAR(std::stof(s.seen["after 1 s"]), 5.0f, 1.0f) << "the car moves along its path in game time";
    EXPECT_EQ(s.seen["player"], "none");
    EXPECT_EQ(s.seen["hidden from triggers"], "yes");
    EXPECT_EQ(s.seen["paused at"], s.seen["still at"]);
    EXPECT_NEAR(std::stof(s.seen["at the end"]), 29.5f, 0.01f);
    EXPECT_LT(std::stof(s.seen["after a restart"]), 5.0f) << "Restart shows the drive from its start";
    EXPECT_EQ(h.prefs().GetInt(keys::GameMission), 4) << "watching plays no mission";
    EXPECT_EQ(h.prefs().GetFloat(keys::StartMission, 0.0f), 0.0f);
}

}  // namespace
}  // namespace ct
