// The task components of the player's car: garage cars 1..8 and the special
// cars, on the small mission city.
#include <gtest/gtest.h>

#include "missions/CarMissionTask.h"
#include "missions/MissionWorld.h"
#include "missions/StoryboardScene.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace ct::test {
namespace {

// Puts a car with a chosen task type into the small city, lets physics run and reads back the
// level keys, coins, panels and storyboards. World describes the scene and its seeded preferences,
// MissionWorld builds it, and w.flags then names the trade being played, or none when given null.
// The finish tests start with the car on its goal, while the place tests move it into a trigger
// volume. The task types behave differently in several points, so many tests run one table over
// the type names with the expected difference in a column.
constexpr char kCar[] = "/Car";

// Asks for the shared CarMissionTask type, so it serves whichever task type the world gave the
// car.
CarMissionTask* Task(MissionWorld& w) { return w.find(kCar)->GetComponent<CarMissionTask>(); }

// An object without a body counts as not kinematic, so a test that expects a frozen car fails
// there instead of reading a null pointer.
bool Kinematic(MissionWorld& w, const std::string& path) {
    auto* body = w.find(path)->GetComponent<Rigidbody>();
    return body && body->isKinematic;
}

// Drives the car into a place: shows it (the starter dialogue would) and
// puts the car inside the volume.
void EnterPlace(MissionWorld& w, const std::string& name) {
    GameObject* place = w.find("/Places/" + name);
    place->SetActive(true);
    w.put(kCar, place->transform().position());
    // A single frame is enough for the entry to be noticed, and callers check its effects straight
    // afterwards.
    w.h.frame();
}

TEST(CarTaskParking, HeldContactFinishesACarParkLevelOnce) {
    for (const char* type : {"My_Car1_ToDos", "My_Car2_ToDos", "My_Car8_ToDos", "SPCarsToDo"}) {
        SCOPED_TRACE(type);
        MissionWorld w(World(type).onGoal());
        w.flags(keys::CarParkMode);
        w.h.run(3.0);  // a hundred and fifty physics steps on the goal
        // The contact lasts through all those steps, yet the level and the mission count rise by
        // one each, because the latch is set at the first finish and stays set.
        EXPECT_EQ(w.get(keys::CarParkLevel), 1);
        EXPECT_EQ(w.get(keys::GameMission), 1);
        EXPECT_TRUE(w.shown("/Canvas/Game_Complete_Panel"));
        EXPECT_TRUE(Task(w)->once());
    }
}

TEST(CarTaskParking, AnyTriggerEntryRearmsTheLatch) {
    MissionWorld w(World("My_Car3_ToDos").onGoal().with({At(Obj("Coin Zone", {Box({3, 3, 3}, true)}), {0, 1, -60})}));
    w.flags(keys::CarParkMode);
    w.h.run(1.0);
    ASSERT_EQ(w.get(keys::CarParkLevel), 1);
    // Through a pickup-sized volume and back onto the goal: a second level.
    w.put(kCar, {0, 1, -60});
    w.h.run(0.2);
    // Entering Coin Zone has cleared the latch although nothing was finished there. That is why
    // the return to the goal counts again and takes the level from 1 to 2.
    EXPECT_FALSE(Task(w)->once());
    w.put(kCar, Above(kCarGoal));
    w.h.run(1.0);
    EXPECT_EQ(w.get(keys::CarParkLevel), 2);
    EXPECT_EQ(w.get(keys::GameMission), 2);
}

TEST(CarTaskParking, NoTradeFlagMeansFreeDriving) {
    MissionWorld w(World("My_Car1_ToDos").onGoal());
    w.flags(nullptr);
    w.h.run(1.0);
    EXPECT_EQ(w.get(keys::CarParkLevel), 0);
    EXPECT_EQ(w.get(keys::GameMission), 0);
    EXPECT_FALSE(w.shown("/Canvas/Game_Complete_Panel"));
}

TEST(CarTaskParking, TradeFinishOnTheOwnCarRaisesOnlyTheLevel) {
    // Garage cars hide the trade vehicle; special cars also bring the own car back.
    struct Case {
        const char* type;
        const char* flag;
        const char* levelKey;
        const char* vehicle;
        bool ownCarShown;
    };
    const Case cases[] = {
        {"My_Car2_ToDos", keys::TaxiMode, keys::TaxiLevel, "/Vehicles/Taxi", false},
        {"My_Car5_ToDos", keys::TruckMode, keys::GarbLevels, "/Vehicles/Truck", false},
        {"SPCarsToDo", keys::FireTruckMode, keys::FiretruckLevel, "/Vehicles/Firetruck", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MissionWorld w(World(c.type).onGoal().seeded([](PreferencesStore& p) {
            // CarIndex counts from 0, so the player's own car is Garage 3. It is hidden below to
            // see whether the task brings it back.
            p.SetInt(keys::CarIndex, 2);
            p.SetInt(keys::Coins, 500);
        }));
        w.find(c.vehicle)->SetActive(false);
        w.find("/Cars/Garage 3")->SetActive(false);
        w.flags(c.flag);
        w.h.run(1.0);
        EXPECT_EQ(w.get(c.levelKey), 1);
        // A car park finish raises GameMission as well. Here it stays at 0 and the coins at 500,
        // so only the trade's own level key moves.
        EXPECT_EQ(w.get(keys::GameMission), 0);
        EXPECT_EQ(w.get(keys::Coins), 500);
        EXPECT_TRUE(w.shown("/Canvas/Game_Complete_Panel"));
        EXPECT_FALSE(w.shown(c.vehicle));
        EXPECT_EQ(w.shown("/Cars/Garage 3"), c.ownCarShown);
    }
}

TEST(CarTaskPlaces, EnteringAPlaceFreezesTheCarAndAsksAfterThreeSeconds) {
    struct Case {
        const char* place;
        int ambulanceLevel;
        const char* boardAfterWait;  // null: nothing after the wait
        bool panelAtOnce;
    };
    // AmbulanceLevel matters for the hospital rows alone: level 1 leads to the second storyboard,
    // while level 3 has none left and skips the wait.
    const Case cases[] = {
        {"Hospital Mode", 1, "AmbulanceModeScene2", false},
        {"Taxi Mode", 0, "taxiSceneMode", false},
        {"Hospital Mode", 3, nullptr, true},  // past the storyboards: the panel at once
        {"CarParking Mode", 0, "CarparkSceneMode", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        SCOPED_TRACE(c.ambulanceLevel);
        MissionWorld w(World("My_Car2_ToDos").seeded([&](PreferencesStore& p) {
            p.SetInt(keys::AmbulanceLevel, c.ambulanceLevel);
        }));
        // Switched on by hand so that the level 3 row can show that the immediate panel also
        // closes an open storyboard.
        w.gm().AmbulanceModeScene1->SetActive(true);
        EnterPlace(w, c.place);
        EXPECT_FALSE(w.find(std::string("/Places/") + c.place)->activeSelf());
        EXPECT_TRUE(Kinematic(w, kCar));
        // The place's object name is stored and asked about, not its tag.
        EXPECT_EQ(w.prefs().GetString(keys::ConfirmationMode), c.place);
        EXPECT_EQ(w.h.text("/Canvas/Mission_Confirmation_Panel/Question"),
                  std::string("Are you Sure You WAnt To Play ") + c.place);
        EXPECT_EQ(w.shown("/Canvas/Mission_Confirmation_Panel"), c.panelAtOnce);
        if (c.panelAtOnce) {
            EXPECT_FALSE(w.shown(w.board("AmbulanceModeScene1")));
        }
        // Together with the frame in EnterPlace this stays just short of three seconds, and the
        // 0.4 below goes past them, so the panel has to appear between the two checks.
        w.h.run(2.8);
        if (!c.panelAtOnce) {
            EXPECT_FALSE(w.shown("/Canvas/Mission_Confirmation_Panel"));
        }
        w.h.run(0.4);
        EXPECT_TRUE(w.shown("/Canvas/Mission_Confirmation_Panel"));
        if (c.boardAfterWait) {
            EXPECT_TRUE(w.shown(w.board(c.boardAfterWait)));
        }
    }
}

TEST(CarTaskPlaces, StuntPlaceOrUnknownNameShowsNothingAfterTheWait) {
    struct Case {
        const char* name;
        const char* tag;
    };
    // The second row gives a known tag to a name that belongs to no trade. The tag alone sets the
    // trade flag, but what follows the wait goes by the name, so neither row gets a storyboard or
    // a panel.
    for (const Case& c : {Case{"Stunt Mode", "StuntMode"}, Case{"Somewhere Else", "TaxiMode"}}) {
        SCOPED_TRACE(c.name);
        MissionWorld w(
            World("My_Car2_ToDos").with({At(Tagged(Obj(c.name, {Box({6, 4, 6}, true)}), c.tag), {-60, 2, 0})}));
        w.put(kCar, {-60, 1, 0});
        w.h.frame();
        EXPECT_TRUE(Kinematic(w, kCar));
        EXPECT_EQ(w.get(c.tag), 1);
        // The tag's own flag was just found to be 1, so a sum of 1 over the eight flags leaves
        // nothing for the other seven.
        EXPECT_EQ(w.get(keys::HospitalMode) + w.get(keys::CarParkMode) + w.get(keys::TaxiMode) +
                      w.get(keys::FireTruckMode) + w.get(keys::TruckMode) + w.get(keys::StuntMode) +
                      w.get(keys::PolicMode) + w.get(keys::BusMode),
                  1);
        EXPECT_EQ(w.h.text("/Canvas/Mission_Confirmation_Panel/Question"),
                  std::string("Are you Sure You WAnt To Play ") + c.name);
        // Well past the three-second wait, so a panel that was merely late would be caught.
        w.h.run(4.0);
        EXPECT_FALSE(w.shown("/Canvas/Mission_Confirmation_Panel"));
        for (const auto& t : kFixtureTrades)
            for (const char* b : t.boards) EXPECT_FALSE(w.shown(w.board(b))) << b;
    }
}

TEST(CarTaskPlaces, WhichTagsAreLogged) {
    // Car 1 logs only fire-truck places; the others every matched tag.
    struct Case {
        const char* type;
        const char* place;
        const char* tag;
        bool logged;
    };
    const Case cases[] = {{"My_Car1_ToDos", "Taxi Mode", "TaxiMode", false},
                          {"My_Car1_ToDos", "Fire Truck Mode", "FireTruckMode", true},
                          {"My_Car4_ToDos", "Taxi Mode", "TaxiMode", true},
                          {"SPCarsToDo", "Truck Mode", "TruckMode", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.place);
        MissionWorld w(World(c.type));
        EnterPlace(w, c.place);
        EXPECT_EQ(Log::Count(c.tag), c.logged ? 1 : 0);
    }
}

TEST(CarTaskPlaces, OnlyCarOneHidesTheMinimapWhileItWaits) {
    for (auto [type, hides] : {std::pair{"My_Car1_ToDos", true}, std::pair{"My_Car6_ToDos", false}}) {
        SCOPED_TRACE(type);
        MissionWorld w(World(type));
        EXPECT_TRUE(w.minimapOn());
        EnterPlace(w, "Truck Mode");
        // EnterPlace runs a single frame, so this looks at the minimap at the very start of the
        // wait.
        EXPECT_EQ(w.minimapOn(), !hides);
    }
}

TEST(CarTaskCarPark, CarOneClosesWithTheLevelsOwnStoryboard) {
    struct Case {
        int level;
        const char* board;  // null: none
    };
    // Levels 0 to 2 each have a closing storyboard. Level 3 has none, and the finish must still
    // raise the level to 4.
    for (const Case& c :
         {Case{0, "CarparkSceneMode"}, Case{1, "CarparkSceneMode2"}, Case{2, "CarparkSceneMode3"}, Case{3, nullptr}}) {
        SCOPED_TRACE(c.level);
        MissionWorld w(World("My_Car1_ToDos").onGoal().seeded([&](PreferencesStore& p) {
            p.SetInt(keys::CarParkLevel, c.level);
        }));
        if (c.board) w.introduce(c.board);
        w.flags(keys::CarParkMode);
        w.h.run(1.0);
        // The message carries the level after it was raised, so a start at 2 logs AfterCarpark 3.
        EXPECT_EQ(Log::Count("AfterCarpark " + std::to_string(c.level + 1)), 1);
        // Goes through all the car park boards, so a wrong one showing is caught too. The null
        // test comes first because a string must not be compared with a null pointer; at level 3
        // it makes the expected value false for each board.
        for (const char* b : FixtureTrade("carpark").boards)
            EXPECT_EQ(w.shown(w.board(b)), c.board && std::string(b) == c.board) << b;
        if (c.board) {
            EXPECT_TRUE(w.shown(w.board(c.board) + "/scene3image"));
        }
        EXPECT_EQ(w.get(keys::CarParkLevel), c.level + 1);
    }
}

TEST(CarTaskCarPark, OtherCarsCloseWithTheFirstCarParkStoryboard) {
    // At level 2 car 1 would close with CarparkSceneMode3. Car 7 must take the registered board
    // whatever the level.
    MissionWorld w(World("My_Car7_ToDos").onGoal().seeded([](PreferencesStore& p) {
        p.SetInt(keys::CarParkLevel, 2);
    }));
    // The level-0 storyboard showed first (its intro), so it is the registered one.
    w.gm().CarparkSceneMode->SetActive(true);
    w.h.frame();
    w.gm().CarparkSceneMode->SetActive(false);
    // The second board gets its frame as well, to show that a later intro does not replace the
    // instance registered first.
    w.gm().CarparkSceneMode2->SetActive(true);
    w.h.frame();
    w.gm().CarparkSceneMode2->SetActive(false);
    ASSERT_EQ(CarParkScene::instance.get(), w.find(w.board("CarparkSceneMode"))->GetComponent<CarParkScene>());
    w.flags(keys::CarParkMode);
    w.h.run(1.0);
    EXPECT_TRUE(w.shown(w.board("CarparkSceneMode") + "/scene3image"));
    EXPECT_FALSE(w.shown(w.board("CarparkSceneMode3")));
    // This is the line car 1 logs when it goes from level 2 to 3; car 7 must finish the same level
    // without it.
    EXPECT_EQ(Log::Count("AfterCarpark 3"), 0);
    // Long enough for the closing storyboard to play out and hide itself, which it reports once.
    w.h.run(10.0);
    EXPECT_FALSE(w.shown(w.board("CarparkSceneMode")));
    EXPECT_EQ(Log::Count("all done"), 1);
}

TEST(CarTaskPaint, CarsTwoToEightRepaintEveryFrameCarOneOnce) {
    struct Case {
        const char* type;
        const char* key;
        int slot;
        bool followsChanges;
    };
    // The slot is the index among the body's three materials that takes the paint: 0 for cars 1
    // and 2, 1 for car 3 and 2 for car 8.
    const Case cases[] = {{"My_Car1_ToDos", "Car1Material", 0, false},
                          {"My_Car2_ToDos", "Car2Material", 0, true},
                          {"My_Car3_ToDos", "Car3Material", 1, true},
                          {"My_Car8_ToDos", "Car8Material", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        MissionWorld w(World(c.type).seeded([&](PreferencesStore& p) { p.SetInt(c.key, 1); }));
        auto* body = w.find("/Car/Body")->GetComponent<MeshRenderer>();
        // Checked before the test runs a frame, so the stored paint has to be on as soon as the
        // world is built.
        EXPECT_EQ(body->materials[c.slot].name, "Paint1");
        w.prefs().SetInt(c.key, 5);
        w.h.frame();
        EXPECT_EQ(body->materials[c.slot].name, c.followsChanges ? "Paint5" : "Paint1");
        // Outside 0..7 the body keeps what it has.
        w.prefs().SetInt(c.key, 9);
        w.h.frame();
        EXPECT_EQ(body->materials[c.slot].name, c.followsChanges ? "Paint5" : "Paint1");
        // Painting swaps the material in one slot and must not add a fourth.
        EXPECT_EQ(body->materials.size(), 3u);
    }
}

TEST(SpecialCarTask, LeavingAPlaceVolumeClearsTheTrade) {
    // Checkpoint is the control case, a tag that names no trade, so leaving its volume must keep
    // TaxiMode at 1.
    for (const char* tag : {"BusMode", "PolicMode", "Checkpoint"}) {
        SCOPED_TRACE(tag);
        MissionWorld w(World("SPCarsToDo").with({At(Tagged(Obj("Volume", {Box({6, 4, 6}, true)}), tag), {-60, 2, 0})}));
        w.flags(keys::TaxiMode);
        w.put(kCar, {-60, 1, 0});
        w.h.run(0.2);
        // The car has to be seen inside before it is moved out. Without the run above there would
        // be no entry, and so no exit to react to.
        w.put(kCar, kCarOnGround);
        w.h.run(0.2);
        EXPECT_EQ(w.get(keys::TaxiMode), std::string(tag) == "Checkpoint" ? 1 : 0);
    }
}

TEST(SpecialCarTask, BringsBackTheCarThePlayerChose) {
    struct Case {
        std::vector<std::pair<const char*, int>> keys;
        const char* shown;  // null: none
    };
    // CadilacSP is asked before RufSP, so 2 and 4 bring back CadilacSP 2. CarIndex is used when no
    // brand key is set and counts from 0, so 4 is Garage 5, while 12 is beyond the garage cars and
    // shows none.
    const std::vector<Case> cases = {
        {{{"CamaroSP", 3}}, "/Cars/CameroSP 3"},
        {{{"CadilacSP", 2}, {"RufSP", 4}}, "/Cars/CadilacSP 2"},
        {{{"CarIndex", 4}}, "/Cars/Garage 5"},
        {{{"CadilacSP", 7}, {"RufSP", 2}}, nullptr},  // the first non-zero key decides, and 7 is no car
        {{{"CarIndex", 12}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown ? c.shown : "none");
        MissionWorld w(World("SPCarsToDo").onGoal().seeded([&](PreferencesStore& p) {
            for (auto [k, v] : c.keys) p.SetInt(k, v);
        }));
        w.find("/Vehicles/Taxi")->SetActive(true);  // on the road, not on its goal
        w.put("/Vehicles/Taxi", {0, 1, 30});
        w.flags(keys::TaxiMode);
        w.h.run(1.0);
        EXPECT_FALSE(w.shown("/Vehicles/Taxi"));
        EXPECT_EQ(w.get(keys::TaxiLevel), 1);
        int shown = 0;
        // Counting the active cars catches a second one left on beside the right one, and gives
        // the null rows something to check: they need a count of 0.
        for (auto& child : w.find("/Cars")->children()) shown += child->activeSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.shown ? 1 : 0);
        if (c.shown) {
            EXPECT_TRUE(w.shown(c.shown));
        }
    }
}

TEST(SpecialCarTask, HospitalFinishLogsAndPaysOnce) {
    MissionWorld w(World("SPCarsToDo").onGoal().seeded([](PreferencesStore& p) {
        p.SetInt(keys::AmbulanceLevel, 1);
        p.SetInt(keys::Coins, 2000);
    }));
    w.find("/Vehicles/Ambulance")->SetActive(false);
    w.flags(keys::HospitalMode);
    // Three seconds on the goal still make one finish, which takes the level from 1 to 2 and pays
    // 100 coins on top of 2000.
    w.h.run(3.0);
    EXPECT_EQ(w.get(keys::AmbulanceLevel), 2);
    EXPECT_EQ(w.get(keys::Coins), 2100);
    EXPECT_EQ(w.get(keys::GameMission), 0);
    // The two messages stand on either side of the raise: Before has the old level and Now the new
    // one.
    EXPECT_EQ(Log::Count("Before 1"), 1);
    EXPECT_EQ(Log::Count("Now 2"), 1);
    // The test stores neither a brand key nor a CarIndex, so the car brought back is the first
    // garage car.
    EXPECT_TRUE(w.shown("/Cars/Garage 1"));
}

}  // namespace
}  // namespace ct::test
