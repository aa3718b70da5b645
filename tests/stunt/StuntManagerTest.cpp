// The stunt controller on a small fixture: which course and which car it
// shows for what the store holds, and where its buttons lead.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "progress/Keys.h"
#include "stunt/ModeFixture.h"
#include "stunt/StuntManager.h"
#include "support/Harness.h"

namespace ct {
namespace {

using test::FixtureCarPath;
using test::ShownCars;

std::string CarPath(const std::string& array, int i) { return FixtureCarPath(array, i); }

// Ten empty courses, the car arrays, the panels and the start point.
// `shownGarageCar` starts one garage car shown, to see which choices hide it.
std::string StuntFixture(int shownGarageCar = -1) {
    test::ModeFixture f(
        "StuntManager", "Level", StuntManager::kLevels, [](int) { return nlohmann::json::array(); }, shownGarageCar);
    f.objects.push_back({{"name", "Spawner"}, {"position", {3, 10, -6}}, {"rotation", {0, 90, 0}}});
    return f.Json("StuntManager");
}

std::vector<std::string> ShownLevels() {
    std::vector<std::string> shown;
    for (int i = 0; i < StuntManager::kLevels; ++i)
        if (GameObject* go = Engine::Get().FindPath("/Levels/Level " + std::to_string(i));
            go && go->activeInHierarchy())
            shown.push_back(go->name());
    return shown;
}

// A harness whose store already says the double load of the real stunt
// scene's follow camera is done, so a reload lands on the scene at once.
struct StuntHarness : Harness {
    StuntHarness() { prefs().SetInt(keys::Loaded, 3); }
};

TEST(StuntManager, FreshSaveShowsLevelZeroAndGarageCarZeroOnTheStartPoint) {
    StuntHarness h;
    ASSERT_TRUE(h.loadJson(StuntFixture()));
    h.frame();
    EXPECT_EQ(ShownLevels(), std::vector<std::string>{"Level 0"});
    ASSERT_EQ(ShownCars(), std::vector<std::string>{"TotalCars 0"});
    const Transform& car = h.find(CarPath("TotalCars", 0))->transform();
    EXPECT_EQ(car.position(), (Vec3{3, 10, -6}));
    EXPECT_NEAR(car.eulerAngles().y, 90, 1e-3);
    for (const char* panel : {"/Canvas/PauseMenu", "/Canvas/GameCompleteMenu", "/Canvas/GameFailedMenu"})
        EXPECT_FALSE(h.active(panel)) << panel;
    // The task components read these to know they are on a stunt run.
    for (const char* flag : {keys::HospitalMode, keys::CarParkMode, keys::PolicMode, keys::TaxiMode,
                             keys::FireTruckMode, keys::TruckMode, keys::BusMode})
        EXPECT_EQ(h.prefs().Get(flag), PreferencesStore::Value(0)) << flag;
    EXPECT_EQ(h.prefs().GetInt(keys::StuntMode), 1);
    EXPECT_EQ(StuntManager::Instance.get(), h.get<StuntManager>("/StuntManager"));
}

TEST(StuntManager, BrandKeysChooseTheCar) {
    struct Case {
        std::vector<std::pair<const char*, int>> keys;
        std::string shown;  // empty: no car at all
    };
    const Case cases[] = {
        {{{keys::CadilacSP, 0}, {keys::CamaroSP, 3}}, "CameroSP 2"},
        {{{keys::CadilacSP, 2}, {keys::RufSP, 1}}, "CadilacSP 1"},  // read first, so it wins
        {{{keys::CadilacSP, 6}, {keys::CorvetteSP, 5}}, "CorvetteSP 4"},
        {{{keys::maseratiSP, -1}, {keys::mclarenSP, 6}, {keys::CarIndex, 5}}, "TotalCars 5"},
        {{{keys::mclarenSP, 1}}, "MclarenSP 0"},
        {{{keys::CarIndex, 8}}, ""},  // past the garage: nothing shown
    };
    const auto check = [](const Case& c) {
        StuntHarness h;
        for (auto& [key, value] : c.keys) h.prefs().SetInt(key, value);
        ASSERT_TRUE(h.loadJson(StuntFixture()));
        h.frame();
        std::vector<std::string> expected;
        if (!c.shown.empty()) expected.push_back(c.shown);
        EXPECT_EQ(ShownCars(), expected);
        if (!c.shown.empty()) {
            EXPECT_EQ(Engine::Get().Find(c.shown)->transform().position(), (Vec3{3, 10, -6}));
        } else {
            EXPECT_TRUE(Harness::logged("TotalCars[8] is out of range"));
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "first key " << c.keys[0].first << " = " << c.keys[0].second);
        check(c);
    }
}

TEST(StuntManager, OnlyASpecialCarHidesTheOtherCarsFirst) {
    {
        StuntHarness h;
        ASSERT_TRUE(h.loadJson(StuntFixture(/*shownGarageCar=*/6)));
        h.frame();
        // A garage choice shows its car and leaves whatever else the scene shows.
        EXPECT_EQ(ShownCars(), (std::vector<std::string>{"TotalCars 0", "TotalCars 6"}));
    }
    StuntHarness special;
    special.prefs().SetInt(keys::InfinitiSP, 4);
    ASSERT_TRUE(special.loadJson(StuntFixture(/*shownGarageCar=*/3)));
    special.frame();
    EXPECT_EQ(ShownCars(), std::vector<std::string>{"InfinitiSP 3"});
}

TEST(StuntManager, StoredLevelOutsideTheCoursesStartsAtTheFirst) {
    for (int stored : {10, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(stored);
        StuntHarness h;
        h.prefs().SetInt(keys::StuntLevels, stored);
        EXPECT_TRUE(h.loadJson(StuntFixture()));
        h.frame();
        EXPECT_EQ(ShownLevels(), std::vector<std::string>{"Level 0"});
        EXPECT_EQ(h.prefs().GetInt(keys::StuntLevels), 0);
        EXPECT_TRUE(Harness::logged("StuntLevels value " + std::to_string(stored) + " is outside 0..9"));
    }
}

TEST(StuntManager, NextAdvancesAndWrapsAfterTheLastLevel) {
    struct Case {
        int before, after;
    };
    // A stored 12 starts the run at course 0, so Next goes on to 1.
    const auto check = [](Case c) {
        StuntHarness h;
        h.prefs().SetInt(keys::StuntLevels, c.before);
        ASSERT_TRUE(h.loadJson(StuntFixture(), "StuntMode"));
        h.frame();
        Time::timeScale = 0;  // the complete panel may have paused the game
        h.get<StuntManager>("/StuntManager")->Next();
        EXPECT_EQ(h.prefs().GetInt(keys::StuntLevels), c.after);
        EXPECT_EQ(Time::timeScale, 1);
        h.frame();
        // The real stunt scene, reloaded, shows the level just written.
        ASSERT_EQ(Engine::Get().sceneManager().activeSceneName(), "StuntMode");
        StuntManager* next = StuntManager::Instance.get();
        ASSERT_NE(next, nullptr);
        h.frame();
        ASSERT_EQ(next->Levels.size(), static_cast<size_t>(StuntManager::kLevels));
        for (int i = 0; i < StuntManager::kLevels; ++i)
            EXPECT_EQ(next->Levels[i]->activeInHierarchy(), i == c.after) << "level " << i;
    };
    for (Case c : {Case{0, 1}, Case{8, 9}, Case{9, 0}, Case{12, 1}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.before);
        check(c);
    }
}

TEST(StuntManager, PauseResumeRestartAndMainMenu) {
    StuntHarness h;
    h.prefs().SetInt(keys::StuntLevels, 4);
    ASSERT_TRUE(h.loadJson(StuntFixture(), "StuntMode"));
    h.frame();
    EXPECT_TRUE(h.find("/Canvas/PauseMenu") != nullptr);
    auto* manager = h.get<StuntManager>("/StuntManager");
    manager->Pause();
    EXPECT_TRUE(h.active("/Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale, 0);
    manager->Resume();
    EXPECT_FALSE(h.active("/Canvas/PauseMenu"));
    EXPECT_EQ(Time::timeScale, 1);

    manager->Pause();
    manager->Restart();
    EXPECT_EQ(Time::timeScale, 1);
    h.frame();
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "StuntMode");
    EXPECT_EQ(h.prefs().GetInt(keys::StuntLevels), 4);  // the same level again

    StuntManager::Instance->Pause();
    StuntManager::Instance->MainMenu();
    h.frame();
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "MainMenu");
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(StuntManager::Instance.get(), nullptr);
}

}  // namespace
}  // namespace ct
