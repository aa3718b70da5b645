// The trade vehicles' task component and the level chooser, on the small
// mission city: each vehicle stands on a parking goal of its own.
#include <gtest/gtest.h>

#include "missions/MissionWorld.h"
#include "missions/Missions_Todo.h"
#include "platform/core/Log.h"

namespace ct::test {
namespace {

// One trade's run: level is the stored level before the finish and also picks the storyboard, so
// {"garbage", 2, true} starts on boards[2] and must end its first finish at level 3. logsLevels
// says whether that trade writes the "Before" and "Now" lines.
struct VehicleCase {
    const char* trade;
    int level;
    bool logsLevels;
};

// The vehicle stays on its goal throughout, so a finish that depended on contact alone would
// repeat. The totals are therefore compared exactly, first after one arming and then after a
// second.
TEST(TradeVehicle, FinishesOncePerArmingWhateverTheContactLasts) {
    const VehicleCase cases[] = {{"hospital", 0, false}, {"garbage", 2, true}, {"fire", 1, false}, {"taxi", 1, true}};
    for (const VehicleCase& c : cases) {
        const TradeFixture& t = FixtureTrade(c.trade);
        SCOPED_TRACE(c.trade);
        // The starting values are not zero, so the checks prove an addition to what was stored:
        // mission 4 becomes 5 and 2000 coins become 2100.
        MissionWorld w(NoCar().seeded([&](PreferencesStore& p) {
            p.SetInt(t.levelKey, c.level);
            p.SetInt(keys::GameMission, 4);
            p.SetInt(keys::Coins, 2000);
        }));
        // The storyboard and the trade flag come before the vehicle is shown. Contact begins once
        // the vehicle is active, and contact without a trade would use up the arming.
        w.introduce(t.boards[c.level]);
        w.flags(t.tag);
        const std::string vehicle = std::string("/Vehicles/") + t.vehicle;
        w.find(vehicle)->SetActive(true);
        w.h.run(3.0);
        EXPECT_EQ(w.get(t.levelKey), c.level + 1);
        EXPECT_EQ(w.get(keys::GameMission), 5);
        EXPECT_EQ(w.get(keys::Coins), 2100);
        EXPECT_TRUE(w.shown("/Canvas/Game_Complete_Panel"));
        // The numbers are the levels on either side of the finish. Taxi at level 1 must log
        // "Before 1" and "Now 2" once each, while fire at the same level must log neither.
        EXPECT_EQ(Log::Count("Before " + std::to_string(c.level)), c.logsLevels ? 1 : 0);
        EXPECT_EQ(Log::Count("Now " + std::to_string(c.level + 1)), c.logsLevels ? 1 : 0);
        EXPECT_TRUE(w.shown(w.board(t.boards[c.level]) + "/scene3image"));

        // Armed again (the controller does this on accepting): one more level.
        w.find(vehicle)->GetComponent<Missions_Todo>()->Arm();
        // The vehicle has not moved, so the contact it already has must be enough for the second
        // finish: one more level and another 100 coins.
        w.h.run(1.0);
        EXPECT_EQ(w.get(t.levelKey), c.level + 2);
        EXPECT_EQ(w.get(keys::Coins), 2200);
    }
}

// A stored level of 1 means the second storyboard, hence taxiSceneMode2. The test follows that
// board from the finish until it closes.
TEST(TradeVehicle, TaxiLevelTwoClosesItsStoryboardAfterTenSeconds) {
    MissionWorld w(NoCar().seeded([](PreferencesStore& p) { p.SetInt(keys::TaxiLevel, 1); }));
    w.introduce("taxiSceneMode2");
    w.flags(keys::TaxiMode);
    w.find("/Vehicles/Taxi")->SetActive(true);
    // Stopping on the log line fixes the moment of the finish, from which the ten seconds below
    // are counted.
    ASSERT_TRUE(w.h.runUntil([] { return Log::Count("Before 1") == 1; }, 2.0));
    EXPECT_EQ(Log::Count("Now 2"), 1);
    const std::string board = w.board("taxiSceneMode2");
    EXPECT_TRUE(w.shown(board + "/scene3image"));
    w.gm().Game_Complete_Panel->SetActive(false);  // so the closing sequence is what shows it
    // The two runs bracket the closing: at about 9.8 seconds the board is still up, and at about
    // 10.2 it is gone and the panel is back.
    w.h.run(9.8);
    EXPECT_TRUE(w.shown(board));
    EXPECT_FALSE(w.shown("/Canvas/Game_Complete_Panel"));
    w.h.run(0.4);
    EXPECT_FALSE(w.shown(board));
    EXPECT_TRUE(w.shown("/Canvas/Game_Complete_Panel"));
    EXPECT_EQ(Log::Count("all done"), 1);
}

TEST(TradeVehicle, CarParkFinishLeavesItsStoryboardUp) {
    MissionWorld w(NoCar());
    w.introduce("CarparkSceneMode");
    w.flags(keys::CarParkMode);
    w.find("/Vehicles/Truck")->SetActive(true);
    // Twelve seconds is longer than the taxi's ten, so a closing sequence like the taxi's would
    // have shown itself by now.
    w.h.run(12.0);
    EXPECT_EQ(w.get(keys::CarParkLevel), 1);
    EXPECT_TRUE(w.shown(w.board("CarparkSceneMode") + "/scene3image"));
    EXPECT_EQ(Log::Count("all done"), 0);
}

// The contact still spends the arming but pays nothing. The 10 seeded coins would reveal either a
// reward or a reset.
TEST(TradeVehicle, ContactWithNoTradeOnlyDisarms) {
    MissionWorld w(NoCar().seeded([](PreferencesStore& p) { p.SetInt(keys::Coins, 10); }));
    w.flags(nullptr);
    w.find("/Vehicles/Ambulance")->SetActive(true);
    w.h.run(1.0);
    auto* task = w.find("/Vehicles/Ambulance")->GetComponent<Missions_Todo>();
    EXPECT_FALSE(task->once);
    EXPECT_FALSE(w.minimapOn());
    EXPECT_EQ(w.get(keys::Coins), 10);
    EXPECT_EQ(w.get(keys::GameMission), 0);
    EXPECT_FALSE(w.shown("/Canvas/Game_Complete_Panel"));
    // Disarmed, a trade that starts now is not finished until it is armed.
    w.flags(keys::HospitalMode);
    // The vehicle is still on its goal and a trade is now on, so the spent arming is all that
    // keeps the level at 0.
    w.h.run(1.0);
    EXPECT_EQ(w.get(keys::AmbulanceLevel), 0);
}

TEST(TradeVehicle, FirstStartedIsTheOneTheControllerRearms) {
    MissionWorld w(NoCar());
    w.find("/Vehicles/Taxi")->SetActive(true);
    // This frame lets the taxi's component start before the truck is shown, which settles which of
    // the two is first.
    w.h.frame();
    w.find("/Vehicles/Truck")->SetActive(true);
    w.h.frame();
    EXPECT_EQ(Missions_Todo::instance.get(), w.find("/Vehicles/Taxi")->GetComponent<Missions_Todo>());
    EXPECT_EQ(MissionVehicleTask::Registered(), MissionVehicleTask::On(w.find("/Vehicles/Taxi")));
}

// No storyboard is introduced here, so one that showed would have come from the finish itself. The
// level and the mission count must still go up by one.
TEST(TradeVehicle, LevelPastTheStoryboardsStillCounts) {
    MissionWorld w(NoCar().seeded([](PreferencesStore& p) { p.SetInt(keys::FiretruckLevel, 3); }));
    w.flags(keys::FireTruckMode);
    w.find("/Vehicles/Firetruck")->SetActive(true);
    w.h.run(1.0);
    EXPECT_EQ(w.get(keys::FiretruckLevel), 4);
    EXPECT_EQ(w.get(keys::GameMission), 1);
    for (const char* b : FixtureTrade("fire").boards) EXPECT_FALSE(w.shown(w.board(b))) << b;
}

TEST(ModeLevels, ShowsTheEntryAtParkMission) {
    struct Case {
        int parkMission;
        int shown;  // -1: none
    };
    for (const Case& c : {Case{0, 0}, Case{2, 2}, Case{3, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.parkMission);
        // Objects and paths are built in step, so index k means the same entry in both lists.
        json levels = json::array(), paths = json::array();
        for (int k = 0; k < 3; ++k) {
            levels.push_back(Obj("L" + std::to_string(k)));
            paths.push_back("/Chooser/L" + std::to_string(k));
        }
        MissionWorld w(NoCar()
                           .with({Obj("Chooser", {{{"type", "Mode_Levels"}, {"Levels", paths}}}, levels)})
                           .seeded([&](PreferencesStore& p) {
                               // For 0 the key is left unset, so that case also covers a store
                               // with no value yet, which must show the first entry.
                               if (c.parkMission) p.SetInt(keys::ParkMission, c.parkMission);
                           }));
        // With shown at -1 no k matches, so all three entries must be hidden. That is expected for
        // 3, one past the end, and for -1.
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w.shown("/Chooser/L" + std::to_string(k)), k == c.shown) << k;
    }
}

}  // namespace
}  // namespace ct::test
