// The zombie controller on a small fixture: which wave and car it shows,
// how the waves follow each other as they are cleared, and its buttons.
#include <gtest/gtest.h>

#include <limits>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "progress/Keys.h"
#include "stunt/ModeFixture.h"
#include "support/Harness.h"
#include "zombie/ZombieManager.h"

namespace ct {
namespace {

// Builds a small level in JSON, stores a wave number in the preferences, loads the level and steps
// frames to see which wave is active. A wave is cleared by destroying its enemies, and the tests
// then check the shown wave, the stored level and the log. The preferences have to be set before
// the load for the starting wave to follow them. The pause test also goes on to the real scenes,
// to check that time runs again after leaving a paused game.
constexpr int kEmptyWave = 1;

// Five waves of two plain enemies each, except wave 1, which holds none.
std::string ZombieFixture() {
    test::ModeFixture f("ZombieManager", "Wave", ZombieManager::kWaves, [](int wave) {
        nlohmann::json kids = nlohmann::json::array();
        if (wave != kEmptyWave)
            for (const char* name : {"Zombie A", "Zombie B"}) kids.push_back({{"name", name}, {"tag", "Enemy"}});
        return kids;
    });
    return f.Json("ZombieManager");
}

// The fixture counts its waves from 0, so level 2 is "Wave 2" here, while in the real scene the
// same level is "Wave 3".
std::string WavePath(int wave) { return "/Levels/Wave " + std::to_string(wave); }

// Gives -1 when no wave is shown. It looks through all the waves even after finding one, so that a
// second active wave fails the test.
int ShownWave() {
    int shown = -1;
    for (int i = 0; i < ZombieManager::kWaves; ++i)
        if (GameObject* go = Engine::Get().FindPath(WavePath(i)); go && go->activeInHierarchy()) {
            EXPECT_EQ(shown, -1) << "two waves shown";
            shown = i;
        }
    return shown;
}

// Goes by path and not by what is shown, so it can also empty a hidden wave, and it skips a zombie
// that is already gone.
void KillWave(Harness& h, int wave) {
    for (const char* name : {"/Zombie A", "/Zombie B"})
        if (GameObject* z = h.find(WavePath(wave) + name)) Destroy(z);
}

struct ZombieHarness : Harness {
    ZombieHarness() { prefs().SetInt(keys::Loaded, 3); }
};

TEST(ZombieManager, FreshSaveShowsWaveZeroAndTheGarageCarWhereItStands) {
    ZombieHarness h;
    // One mode flag starts raised, so the zero expected for it below can only come from its being
    // cleared during the load or the first frame.
    h.prefs().SetInt(keys::StuntMode, 1);
    ASSERT_TRUE(h.loadJson(ZombieFixture()));
    h.frame();
    EXPECT_EQ(ShownWave(), 0);
    EXPECT_EQ(test::ShownCars(), std::vector<std::string>{"TotalCars 0"});
    EXPECT_EQ(h.find(test::FixtureCarPath("TotalCars", 0))->transform().position(), Vec3{});
    for (const char* flag : {keys::HospitalMode, keys::CarParkMode, keys::PolicMode, keys::TaxiMode,
                             keys::FireTruckMode, keys::TruckMode, keys::BusMode, keys::StuntMode})
        EXPECT_EQ(h.prefs().Get(flag), PreferencesStore::Value(0)) << flag;
    for (const char* panel : {"/Canvas/PauseMenu", "/Canvas/GameCompleteMenu", "/Canvas/GameFailedMenu"})
        EXPECT_FALSE(h.active(panel)) << panel;
    h.run(1.0);
    EXPECT_EQ(ShownWave(), 0);  // its enemies hold it
    EXPECT_EQ(h.prefs().GetInt(keys::ZombieLevels), 0);
}

TEST(ZombieManager, ClearedWaveGivesWayToTheNext) {
    struct Case {
        int start;
        int next;
        bool logged;  // the level went up rather than wrapping
    };
    const auto check = [](Case c) {
        ZombieHarness h;
        h.prefs().SetInt(keys::ZombieLevels, c.start);
        ASSERT_TRUE(h.loadJson(ZombieFixture()));
        h.frame();
        ASSERT_EQ(ShownWave(), c.start);
        KillWave(h, c.start);
        h.frame();  // the zombies leave at the end of this frame
        h.frame();
        EXPECT_EQ(h.prefs().GetInt(keys::ZombieLevels), c.next);
        EXPECT_EQ(ShownWave(), c.next);
        // Going from 2 to 3 logs "ZombieLevels 3" once, while the wrap from 4 to 0 logs nothing.
        EXPECT_EQ(Harness::loggedExactly("ZombieLevels " + std::to_string(c.next)), c.logged ? 1 : 0);
        h.run(0.5);
        EXPECT_EQ(ShownWave(), c.next) << "the next wave's enemies hold it";
    };
    for (Case c : {Case{2, 3, true}, Case{3, 4, true}, Case{4, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "from wave " << c.start);
        check(c);
    }
}

TEST(ZombieManager, WavesWithNoEnemyArePassedOneAFrame) {
    ZombieHarness h;
    h.prefs().SetInt(keys::ZombieLevels, 4);
    ASSERT_TRUE(h.loadJson(ZombieFixture()));
    h.frame();
    // Wave 0 was cleared earlier in this visit; wave 1 never held anyone.
    KillWave(h, 0);
    KillWave(h, 4);
    h.frame();
    // The first frame wraps from 4 to 0, and each later one moves a single step, to 1 and then to
    // 2, where living enemies stop it.
    EXPECT_EQ(ShownWave(), 0);
    h.frame();
    EXPECT_EQ(ShownWave(), kEmptyWave);
    h.frame();
    EXPECT_EQ(ShownWave(), 2);
    h.run(0.5);
    EXPECT_EQ(ShownWave(), 2);
    EXPECT_EQ(Harness::loggedExactly("ZombieLevels 0"), 0);
    EXPECT_EQ(Harness::loggedExactly("ZombieLevels 1"), 1);
    EXPECT_EQ(Harness::loggedExactly("ZombieLevels 2"), 1);
}

TEST(ZombieManager, StoredLevelOutsideTheWavesStartsAtTheFirstWave) {
    for (int stored :
         {17, ZombieManager::kWaves, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        // The values include the first one past the last wave, the first below zero, and both ends
        // of int, where adding or subtracting one before the range check could overflow.
        SCOPED_TRACE(stored);
        ZombieHarness h;
        h.prefs().SetInt(keys::ZombieLevels, stored);
        EXPECT_TRUE(h.loadJson(ZombieFixture()));
        h.frame();
        EXPECT_TRUE(Harness::logged("ZombieLevels value " + std::to_string(stored) + " is outside 0..4"));
        // The bad value is replaced in the preferences as well, not just ignored for this visit.
        EXPECT_EQ(h.prefs().GetInt(keys::ZombieLevels), 0);
        EXPECT_EQ(ShownWave(), 0);
    }
}

TEST(ZombieManager, PauseThenMainMenuArrivesRunningAndRestartReplaysTheZombieScene) {
    {
        // The block ends this harness before the next one is made, since both work through the
        // same Engine::Get().
        ZombieHarness h;
        ASSERT_TRUE(h.loadJson(ZombieFixture()));
        h.frame();
        auto* manager = h.get<ZombieManager>("/ZombieManager");
        manager->Pause();
        EXPECT_TRUE(h.active("/Canvas/PauseMenu"));
        EXPECT_EQ(Time::timeScale, 0);
        manager->Resume();
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_FALSE(h.active("/Canvas/PauseMenu"));
        // Paused again so that MainMenu() has to start the clock itself; otherwise the menu would
        // open with time standing still.
        manager->Pause();
        manager->MainMenu();
        EXPECT_EQ(Time::timeScale, 1);
        h.frame();
        EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "MainMenu");
    }
    ZombieHarness h;
    h.prefs().SetInt(keys::ZombieLevels, 2);
    // The fixture is loaded under the name of the real scene, so Restart(), which loads the active
    // scene by name, brings up the real one.
    ASSERT_TRUE(h.loadJson(ZombieFixture(), "ZombieMode"));
    h.frame();
    auto* manager = h.get<ZombieManager>("/ZombieManager");
    manager->Pause();
    manager->Restart();
    EXPECT_EQ(Time::timeScale, 1);
    h.frame();
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), "ZombieMode");
    h.frame();
    EXPECT_TRUE(h.active("/Levels/Wave 3"));  // the real scene, at the wave reached
}

}  // namespace
}  // namespace ct
