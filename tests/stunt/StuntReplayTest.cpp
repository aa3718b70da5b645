// What makes a stunt course worth another try, in the real scene through
// the player's controls: the best times per course and car, the saved runs,
// the ghost of the best run and the quick restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>

#include "app/ReplayRun.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/input/ControlBindings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsTempDir.h"
#include "progress/Keys.h"
#include "progress/StuntCarKeys.h"
#include "stunt/StuntDriving.h"
#include "stunt/StuntManager.h"
#include "stunt/replay/GhostCar.h"
#include "stunt/replay/ReplayLibrary.h"
#include "support/Harness.h"

namespace ct {
namespace {

// Drives the first course in the real scene and checks what a finish leaves behind: stored times,
// replay files, and a ghost on the next load. Each test calls Load first, since sm() needs a
// living StuntManager, then drives through simulated input and reads the results from the
// preferences, the panel texts or the replays folder. The one Harness carries stored times and
// files across a second Load within a test, which is how a best run becomes a ghost.
class StuntReplay : public ::testing::Test {
protected:
    // The camera reloads a scene once unless told it already has.
    bool Load() {
        h.prefs().SetInt(keys::Loaded, 3);
        return h.load("StuntMode");
    }
    // Dereferences without a check, so call it only after Load has succeeded, and fetch it again
    // after another Load.
    StuntManager& sm() const { return *StuntManager::Instance.get(); }
    bool Finished() const { return sm().GameCompleteMenu && sm().GameCompleteMenu->activeInHierarchy(); }
    // The condition never comes true, so runUntil serves as a timer that keeps steering until
    // `seconds` have passed.
    void DriveFor(double seconds) {
        h.runUntil(
            [&] {
                DriveStraight();
                return false;
            },
            seconds);
    }
    // The `ct::` is needed: this member hides the free function of the same name, and an
    // unqualified call would find only the member without parameters.
    bool DriveToTheBay() { return ct::DriveToTheBay(h); }
    // The key must be down while the frame runs and up afterwards, or later frames would still see
    // it held. The key comes from the bindings, not from a fixed code.
    void PressQuickRestart() {
        Input::SetKey(ControlBindings::GameKey(Action::QuickRestart), true);
        h.frame();
        Input::SetKey(ControlBindings::GameKey(Action::QuickRestart), false);
    }
    // Directory order is unspecified, so the names are sorted for lookups by index. The iterator
    // throws when the folder does not exist, so a run must have been saved first.
    std::vector<std::string> Saved() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(h.dataDir() / "replays"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    Harness h;
};

TEST_F(StuntReplay, AFinishKeepsTheBestOfTheCourseAndOfTheCarAndSavesTheRun) {
    ASSERT_TRUE(Load());
    h.frame();
    ASSERT_TRUE(DriveToTheBay());
    const float run = sm().runSeconds();
    EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::StuntBest[0]), run);
    EXPECT_FLOAT_EQ(h.prefs().GetFloat(keys::StuntCarBest[0][0]), run) << "garage car 1";
    // -1 is the fallback for a missing key, so reading it back shows that the other cars' slots
    // were never written.
    for (int slot = 1; slot < keys::kStuntCarSlots; ++slot)
        EXPECT_EQ(h.prefs().GetFloat(keys::StuntCarBest[0][slot], -1), -1) << slot;
    EXPECT_EQ(h.text("/Canvas/GameCompleteMenu/Box/CarBest"),
              "Best with this car  " + StuntManager::Clock(run) + "  NEW!");
    EXPECT_EQ(h.text("/Canvas/Clock"), StuntManager::Clock(run));
    const std::vector<std::string> saved = Saved();
    // One finish leaves two files, the best and the run itself. The best is expected second, which
    // relies on the other name sorting before it. Course 0 is "stunt-01" in file names.
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[1], "stunt-01-best.ctreplay");
    std::string error;
    const std::optional<ReplayFile> file = ReplayLibrary::Best(0, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->outcome, ReplayFile::Outcome::Finished);
    EXPECT_EQ(file->seconds, run);
    EXPECT_EQ(file->carGarage, 0);
    EXPECT_FALSE(file->track.empty());

    // Out of the tables: nothing kept, a line said.
    for (auto [course, slot] : {std::pair{-1, 0}, {10, 0}, {0, -1}, {0, keys::kStuntCarSlots}})
        EXPECT_EQ(StuntManager::KeepCarBest(course, slot, 3), 0.0f);
}

// The quick restart, measured: from the key to the car standing at the
// start, within the frame and without a scene load.
TEST_F(StuntReplay, QuickRestartPutsTheCourseBackAtOnceAndTheReplayStillEndsToTheBit) {
    ASSERT_TRUE(Load());
    h.frame();
    // Kept to compare addresses: the same manager after each restart shows that the scene was not
    // loaded anew. The `car` pointer below stays usable for the same reason.
    StuntManager* before = &sm();
    GameObject* car = &VehicleController::Current()->gameObject();
    const Vec3 start = car->transform().position();
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        // Drives of 1.5, 1.8, 2.1, 2.4 and 2.7 s, so each restart begins from another place and
        // speed.
        DriveFor(1.5 + 0.3 * i);
        ASSERT_GT(car->transform().position().z, start.z + 1) << "the car drove off";
        const auto t0 = std::chrono::steady_clock::now();
        PressQuickRestart();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        EXPECT_EQ(&sm(), before) << "no reload";
        EXPECT_EQ(car->transform().position(), start);
        EXPECT_EQ(car->GetComponent<Rigidbody>()->velocity(), Vec3{});
        EXPECT_EQ(sm().runSeconds(), 0);
    }
    // Sorted, the middle of the five times is ms[2], so one slow frame on a busy machine does not
    // fail the test.
    std::sort(ms.begin(), ms.end());
    EXPECT_LT(ms[2], 200.0) << "median restart";
    RecordProperty("QuickRestartMedianMs", std::to_string(ms[2]));
    ASSERT_TRUE(DriveToTheBay());

    // The copy lies outside the harness's data folder, so the playback does not depend on the
    // harness destroyed below.
    test::PrefsTempDir keep;
    const auto file = keep.path() / "best.ctreplay";
    std::filesystem::copy_file(h.dataDir() / "replays" / "stunt-01-best.ctreplay", file);
    std::string error;
    ASSERT_EQ(ReplayFile::Load(file, error)->restarts.size(), 5u);
    // Ends the first game and builds a new one in the same storage, so the replay starts without
    // leftovers from the live run. `before` and `car` must not be used from here on. A living
    // Harness has to be back in `h`, because the fixture's destructor destroys it once more.
    h.~Harness();
    new (&h) Harness;
    std::ostringstream out, err;
    EXPECT_EQ(ReplayRun::Play(file, out, err), 0) << out.str() << err.str();
    EXPECT_NE(out.str().find("5 quick restarts"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("identical"), std::string::npos) << out.str();
}

TEST_F(StuntReplay, ACourseWithABestRunShowsItsGhostWhichNothingTakesForThePlayer) {
    ASSERT_TRUE(Load());
    h.frame();
    EXPECT_EQ(sm().ghost(), nullptr) << "no best run yet";
    ASSERT_TRUE(DriveToTheBay());
    ASSERT_TRUE(std::filesystem::exists(h.dataDir() / "replays" / "stunt-01-best.ctreplay"));
    ASSERT_TRUE(DisplaySettings::ghosts());

    // The best run was saved during the first load, so the ghost is expected only after this
    // second one.
    ASSERT_TRUE(Load());
    h.frame();
    GhostCar* ghost = sm().ghost();
    ASSERT_NE(ghost, nullptr);
    GameObject* go = ghost->object();
    GameObject* car = &VehicleController::Current()->gameObject();
    EXPECT_NE(go, car);
    // The tag lookup must still find the player's car while both cars are in the scene. With no
    // collider, body or controller, the ghost has nothing to hit obstacles with or to take input.
    EXPECT_EQ(Engine::Get().FindWithTag("Player"), car);
    EXPECT_EQ(go->GetComponentInChildren<Collider>(true), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<Rigidbody>(true), nullptr);
    EXPECT_EQ(go->GetComponentInChildren<VehicleController>(true), nullptr);
    const MeshRenderer* r = go->GetComponentInChildren<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    for (const Material& m : r->materials) EXPECT_LE(m.color.a, GhostCar::kAlpha);

    // It drives the best run while the player stands still.
    const float z0 = go->transform().position().z;
    // DriveToTheBay has reset the input, so for these three seconds only the ghost should move:
    // more than 5 along z, the player less than 1.
    h.run(3);
    EXPECT_GT(go->transform().position().z, z0 + 5);
    EXPECT_LT(car->transform().position().z, z0 + 1);
    EXPECT_FALSE(Finished()) << "the ghost reached the bay, not the player";

    // The best run's file is still there, so the setting alone must keep the ghost away on the
    // next load.
    DisplaySettings::SetGhosts(false);
    ASSERT_TRUE(Load());
    h.frame();
    EXPECT_EQ(sm().ghost(), nullptr);
    EXPECT_EQ(Engine::Get().Find(GhostCar::kName), nullptr);
}

TEST_F(StuntReplay, ACourseKeepsItsBestAndItsLatestRuns) {
    ASSERT_TRUE(Load());
    h.frame();
    // Two finishes more than are kept, so older runs have to be dropped. The restart after each
    // one must close the complete panel, or the next drive would count as done at once.
    for (int i = 0; i < ReplayLibrary::kLatestKept + 2; ++i) {
        ASSERT_TRUE(DriveToTheBay()) << i;
        PressQuickRestart();
    }
    const std::vector<std::string> saved = Saved();
    EXPECT_EQ(saved.size(), static_cast<size_t>(ReplayLibrary::kLatestKept + 1));
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "stunt-01-best.ctreplay"), 1);
}

}  // namespace
}  // namespace ct
