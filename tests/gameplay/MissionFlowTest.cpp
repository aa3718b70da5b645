// The mission flow from an offer to the next free roam: accepting costs a
// can and sets the trade up, the result pays and hands the car back, and the
// pause, pickup and ad rules around it.
#include "gameplay/CityFixture.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/vehicle/VehicleSettings.h"
#include "platform/ui/Canvas.h"

namespace ct::test {
namespace {

// Takes missions through GameManager step by step: an offer, yesPlay or No, a completion, then
// next(), with the store, scene objects and log checked along the way. The steps share their state
// through preference keys for cans, coins, levels and mode flags, so starting values are mostly
// seeded while the City is built. A completion raises the level key before next() runs, and next()
// pays for the level below the raised key. Tables of member pointers let one test body serve
// several trades.
struct VehicleTrade {
    Offer offer;
    const char* levelKey;
    Ref<GameObject> GameManager::*vehicle;
    Ref<GameObject> GameManager::*spawn;
    Ref<GameObject> GameManager::*group;
    std::vector<Ref<GameObject>> GameManager::*levels;
    Ref<GameObject> GameManager::*place;
};

// Member pointers name fields, not objects, so one table serves the new GameManager of each City.
// Vehicle, spawn, group and place share one type, so entries in the wrong order would still
// compile. The car park is not listed because its missions use the player's own car.
const VehicleTrade kVehicleTrades[] = {
    {kHospital, keys::AmbulanceLevel, &GameManager::Ambulance, &GameManager::AmbulanceSpawn,
     &GameManager::AmbulanceMissions, &GameManager::AMB_Levels, &GameManager::AmbulancePlace},
    {kGarbage, keys::GarbLevels, &GameManager::Truck, &GameManager::TruckSpawn, &GameManager::TruckMissions,
     &GameManager::Garb_Levels, &GameManager::TruckPlace},
    {kFire, keys::FiretruckLevel, &GameManager::Firetruck, &GameManager::FireTruckSpawn,
     &GameManager::FireTruckMissions, &GameManager::Firetruck_Levels, &GameManager::FireTruckPlace},
    {kTaxi, keys::TaxiLevel, &GameManager::Taxi, &GameManager::TaxiSpawn, &GameManager::TaxiMissions,
     &GameManager::Taxi_Levels, &GameManager::TaxiPlace},
};

// Returns the index of the single active level, -1 for none and -2 for more than one. With levels
// 0 and 2 active, shown goes from -1 to 0 and then to -2, where it stays, so two levels on at once
// cannot pass for one.
int ShownLevel(const std::vector<Ref<GameObject>>& levels) {
    int shown = -1;
    for (size_t k = 0; k < levels.size(); ++k)
        if (levels[k]->activeSelf()) shown = shown == -1 ? static_cast<int>(k) : -2;
    return shown;
}

TEST(MissionFlow, AcceptingAVehicleTradeSpendsTheOnlyCanAndPutsThePlayerInTheTradeVehicle) {
    for (const VehicleTrade& t : kVehicleTrades) {
        SCOPED_TRACE(t.offer.placeName);
        City c([&](PreferencesStore& p) {
            // Exactly one can: the first yes brings the count to 0, which makes the second offer
            // below the refused one.
            p.SetInt(keys::TotalCans, 1);
            p.SetInt(t.levelKey, 1);
        });
        GameManager& gm = c.gm();
        GameObject* vehicle = (gm.*t.vehicle).get();
        // Added before the offer so that the arming done on yes is counted.
        auto* task = vehicle->AddComponent<ArmCounter>();
        // Accepting hides and moves this car without replacing it, so the pointer stays good for
        // the checks below.
        GameObject* car = c.car();
        c.offer(t.offer);
        gm.yesPlay();

        EXPECT_EQ(c.prefs().GetInt(keys::TotalCans), 0);
        EXPECT_EQ(c.prefs().GetFloat(keys::StartMission), 1.0f);
        EXPECT_EQ(ShownLevel(gm.*t.levels), 1) << "level key 1 shows the second level object";
        EXPECT_EQ(task->arms, 1);
        EXPECT_FALSE(gm.Mission_Confirmation_Panel->activeSelf());
        EXPECT_FALSE(gm.DriftBtn->activeSelf());
        EXPECT_FALSE(gm.FunBtn->activeSelf());
        EXPECT_TRUE(c.fuel().FuelBar->activeSelf()) << "frozen, still shown";
        EXPECT_FALSE(gm.MapAnimatedImage->activeSelf());
        EXPECT_TRUE(gm.FaderImage->activeSelf());
        EXPECT_TRUE((gm.*t.group)->activeInHierarchy());
        EXPECT_FALSE(car->activeSelf()) << "the player's car waits hidden at the spawn point";
        EXPECT_FALSE(c.kinematic());
        const Vec3 spawn = (gm.*t.spawn)->transform().position();
        EXPECT_TRUE(Near(car->transform().position(), spawn));
        EXPECT_TRUE(vehicle->activeInHierarchy());
        EXPECT_TRUE(Near(vehicle->transform().position(), spawn));
        EXPECT_FALSE(car->GetComponent<VehicleController>()->enabled());
        auto* marker = (gm.*t.place)->GetComponent<MiniMapMarker>();
        // EXPECT with a guard instead of ASSERT, which would leave the whole test and skip the
        // remaining trades.
        EXPECT_NE(marker, nullptr);
        if (marker) {
            EXPECT_FALSE(marker->shown);
        }

        // The trade vehicle is now the one the player drives and the camera follows.
        c.h.frame();
        EXPECT_EQ(VehicleController::Current(), vehicle->GetComponent<VehicleController>());

        // The next offer, with no can left, is refused and waits on the panel.
        Log::Clear();
        c.offer(t.offer);
        gm.yesPlay();
        // The log was emptied just before this offer, so the count covers this refusal alone.
        EXPECT_EQ(Log::Count("Show Dialog Box that can to purchase"), 1);
        EXPECT_EQ(c.prefs().GetInt(keys::TotalCans), 0);
        EXPECT_TRUE(gm.Mission_Confirmation_Panel->activeSelf());
        EXPECT_FALSE(c.kinematic()) << "the car is released";
        // Still 1 from the accepted mission: a refused offer must not arm the task again.
        EXPECT_EQ(task->arms, 1);
    }
}

TEST(MissionFlow, WithNoCanAHospitalOfferIsRefusedAndNothingIsSetUp) {
    City c;
    GameManager& gm = c.gm();
    c.offer(kHospital);
    gm.yesPlay();
    EXPECT_EQ(Log::Count("Show Dialog Box that can to purchase"), 1);
    EXPECT_EQ(c.prefs().GetInt(keys::TotalCans), 0);
    EXPECT_TRUE(gm.Mission_Confirmation_Panel->activeSelf());
    EXPECT_TRUE(c.car()->activeSelf());
    EXPECT_FALSE(c.kinematic());
    EXPECT_FALSE(gm.Ambulance->activeSelf());
    EXPECT_FALSE(gm.AmbulanceMissions->activeSelf());
    EXPECT_FALSE(gm.FaderImage->activeSelf());
    // Fuel stays stopped (its gauge shown) and the drive buttons hidden until the next result.
    const int fuelLeft = c.fuel().FuelCounter;
    // At one unit a second, two seconds would cost two units if the drain were still running.
    c.h.run(2.0);
    EXPECT_EQ(c.fuel().FuelCounter, fuelLeft);
    EXPECT_TRUE(c.fuel().FuelBar->activeSelf());
    EXPECT_FALSE(gm.DriftBtn->activeSelf());
}

TEST(MissionFlow, ACarParkMissionStartsFiveSecondsAfterYesAtTheCarParkSpawn) {
    City c([](PreferencesStore& p) {
        p.SetInt(keys::TotalCans, 3);
        p.SetInt(keys::CarParkLevel, 2);
    });
    GameManager& gm = c.gm();
    c.offer(kCarPark);
    gm.yesPlay();
    EXPECT_EQ(c.prefs().GetInt(keys::TotalCans), 2);
    // The level key is a zero-based index here, so 2 shows the third level object.
    EXPECT_EQ(ShownLevel(gm.CarPark_Levels), 2);
    EXPECT_FALSE(gm.Mission_Confirmation_Panel->activeSelf());
    EXPECT_TRUE(gm.FaderImage->activeSelf());
    EXPECT_TRUE(c.car()->activeSelf()) << "car park missions are driven in the player's own car";
    // 4.8 s stops just short of the five-second start, and the 0.3 s further down carries the
    // clock to 5.1 s, just past it. The start is therefore pinned between the two checks.
    c.h.run(4.8);
    EXPECT_FALSE(gm.CarParkMissions->activeSelf());
    EXPECT_FALSE(gm.FaderImage->activeSelf()) << "the fade hides itself";
    c.h.run(0.3);
    EXPECT_TRUE(gm.CarParkMissions->activeInHierarchy());
    EXPECT_FALSE(c.kinematic());
    // The car is no longer kinematic at this point, so the wider tolerance leaves it room to
    // settle.
    EXPECT_TRUE(Near(c.car()->transform().position(), gm.CarParkSpawn->transform().position(), 0.3f));
}

TEST(MissionFlow, NoLeaveReleasesTheCarAndKeepsTheFlag) {
    City c;
    c.offer(kTaxi);
    ASSERT_TRUE(c.h.click("/Canvas/Mission_Confirmation_Panel/Box/No"));
    EXPECT_FALSE(c.kinematic());
    EXPECT_FALSE(c.gm().Mission_Confirmation_Panel->activeSelf());
    // No leaves the mode flag raised by the offer; clearing the flags is the work of next().
    EXPECT_EQ(c.prefs().GetInt(keys::TaxiMode), 1);
    EXPECT_TRUE(c.gm().MiniMapObj->GetComponent<Canvas>()->enabled());
}

TEST(MissionFlow, NextPaysTheLevelJustFinishedAndReturnsToFreeRoamWithTheOwnCarAtTheSpawn) {
    // Written out here instead of read from GameManager, so a changed reward shows up as a
    // failure. A level key of 2 is raised to 3 by the completion and pays the third entry, 650.
    const int kHospitalRewards[] = {300, 450, 650};
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        City c([&](PreferencesStore& p) {
            p.SetInt(keys::TotalCans, 5);
            p.SetInt(keys::Coins, 1000);
            p.SetInt(keys::AmbulanceLevel, level);
            p.SetInt(keys::GameMission, 5 * level);
        });
        GameManager& gm = c.gm();
        auto* registered = gm.Ambulance->AddComponent<ArmCounter>();
        // A static pointer, set by hand so that the re-arm after the result reaches this counter.
        // It points into the current City, so each pass of the loop has to set it anew.
        MissionVehicleTask::registered = registered;
        c.offer(kHospital);
        gm.yesPlay();
        c.h.run(1);
        c.complete(keys::AmbulanceLevel, gm.Ambulance.get());
        // Taken after the completion and before Next, so a different handle can only come from the
        // result.
        const Handle carBefore = gm.CurrentCar.handle();

        // Emptied so that the mission and popup lines searched for below cannot stem from the
        // offer or the drive.
        Log::Clear();
        EXPECT_TRUE(c.h.click("/Canvas/Game_Complete_Panel/Box/Next"));
        EXPECT_EQ(c.prefs().GetInt(keys::Coins), 1000 + kHospitalRewards[level]);
        // One result moves the story on by one step: level 2 starts from 10 and logs 11.
        EXPECT_TRUE(Log::Contains("GameMission   " + std::to_string(5 * level + 1)));
        for (const char* flag : {keys::HospitalMode, keys::CarParkMode, keys::TaxiMode, keys::TruckMode})
            EXPECT_EQ(c.prefs().GetInt(flag), 0) << flag;
        // Compares the typed value, not a number from GetInt: after yes this key reads as the
        // float 1, and the result must leave an integer 0.
        EXPECT_EQ(c.prefs().Get(keys::StartMission), PreferencesStore::Value(int32_t{0}));
        EXPECT_FALSE(gm.Game_Complete_Panel->activeSelf());
        EXPECT_FALSE(gm.Ambulance->activeSelf());
        EXPECT_FALSE(gm.AmbulanceMissions->activeSelf());
        EXPECT_NE(gm.CurrentCar.handle(), carBefore) << "the stored drive type recreated the car";
        // Fetched again because the result has replaced the car.
        GameObject* car = c.car();
        EXPECT_TRUE(car->activeSelf());
        EXPECT_TRUE(car->GetComponent<VehicleController>()->enabled());
        EXPECT_TRUE(Near(car->transform().position(), gm.AmbulanceSpawn->transform().position()));
        EXPECT_EQ(registered->arms, 2) << "armed on yes, re-armed after the result";
        EXPECT_TRUE(gm.DriftBtn->activeSelf());
        EXPECT_TRUE(c.fuel().FuelBar->activeSelf());

        // The next story step's popup follows ten seconds later.
        c.h.run(10.2);
        EXPECT_TRUE(Log::Contains("Starter popup"));
    }
}

TEST(MissionFlow, ACarParkResultPaysTheCarParkRewardOfTheRaisedLevel) {
    City c([](PreferencesStore& p) {
        p.SetInt(keys::TotalCans, 1);
        p.SetInt(keys::CarParkLevel, 1);
        p.SetInt(keys::GameMission, 9);
    });
    GameManager& gm = c.gm();
    c.offer(kCarPark);
    gm.yesPlay();
    // Runs past the five-second delay, so the mission group is active before the result has to
    // hide it.
    c.h.run(5.5);
    c.complete(keys::CarParkLevel);
    gm.next();
    EXPECT_TRUE(Log::Contains("Car Park Reward 2"));
    // The key goes from 1 to 2, and level 2 pays entry 1. No coins were seeded, so the balance
    // equals the reward.
    EXPECT_EQ(c.prefs().GetInt(keys::Coins), gm.carparkreward.at(1));
    EXPECT_FALSE(gm.CarParkMissions->activeSelf());
    EXPECT_TRUE(Near(c.car()->transform().position(), gm.CarParkSpawn->transform().position()));
    EXPECT_EQ(c.prefs().GetInt(keys::CarParkMode), 0);
}

// Played out of order, a trade's level key can point past its three levels.
TEST(MissionFlow, ALevelKeyPastTheLevelsShowsNoLevelAndPaysNoLevelReward) {
    struct Case {
        Offer offer;
        const char* levelKey;
        std::vector<Ref<GameObject>> GameManager::*levels;
        int key;
    };
    // The keys cover the first index past the end (3), one far past it (7) and a negative one
    // (-2). The completion raises them too, but -2 becomes -1 and 3 becomes 4, so none reaches a
    // paid level.
    const Case cases[] = {
        {kHospital, keys::AmbulanceLevel, &GameManager::AMB_Levels, 3},
        {kTaxi, keys::TaxiLevel, &GameManager::Taxi_Levels, 7},
        {kCarPark, keys::CarParkLevel, &GameManager::CarPark_Levels, 3},
        {kGarbage, keys::GarbLevels, &GameManager::Garb_Levels, -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.offer.placeName);
        City c([&](PreferencesStore& p) {
            p.SetInt(keys::TotalCans, 2);
            p.SetInt(keys::Coins, 50);
            p.SetInt(k.levelKey, k.key);
        });
        GameManager& gm = c.gm();
        c.offer(k.offer);
        gm.yesPlay();
        EXPECT_EQ(ShownLevel(gm.*k.levels), -1) << "no level object shown";
        EXPECT_TRUE(Log::Contains("no level shown"));
        // The can is spent even though no level object could be shown.
        EXPECT_EQ(c.prefs().GetInt(keys::TotalCans), 1);

        // Long enough for the car park case, whose mission starts five seconds after yes.
        c.h.run(6);
        c.complete(k.levelKey);
        Log::Clear();
        gm.next();
        EXPECT_EQ(c.prefs().GetInt(keys::Coins), 50) << "no level reward";
        EXPECT_TRUE(Log::Contains("no level reward paid"));
        EXPECT_FALSE(gm.Game_Complete_Panel->activeSelf()) << "the result itself still completes";
    }
}

// Level n pays entry n - 1, so a key of 0 would ask for entry -1. The result has to log that and
// leave the 7 coins as they are.
TEST(MissionFlow, ARewardForLevelZeroIsNeverReadBeforeTheArray) {
    City c([](PreferencesStore& p) { p.SetInt(keys::Coins, 7); });
    c.offer(kFire);  // a result with the level key never raised
    c.gm().next();
    EXPECT_EQ(c.prefs().GetInt(keys::Coins), 7);
    EXPECT_TRUE(Log::Contains("firetruckreward has no reward for FiretruckLevel 0"));
}

TEST(MissionFlow, NextTwiceWithinThreeSecondsAsksForOneInterstitial) {
    City c;
    // The counter is static and may already hold requests from earlier tests, so only differences
    // from it are checked.
    const int before = AdRequests::counts().interstitials;
    c.gm().next();
    c.h.run(1);
    c.gm().next();
    EXPECT_EQ(AdRequests::counts().interstitials, before + 1);
    // This makes 3.1 s since the first ad but only 2.1 s since the refused request, so it also
    // shows that a refused request does not restart the three seconds.
    c.h.run(2.1);
    c.gm().next();
    EXPECT_EQ(AdRequests::counts().interstitials, before + 2) << "the gate opens three seconds after the ad";
}

TEST(MissionFlow, NextWithNoTradeRunningAsksForAnAdAndKeepsTheCompletePanelOpen) {
    City c([](PreferencesStore& p) { p.SetInt(keys::DriveType, 1); });
    GameManager& gm = c.gm();
    // Fuel, panel and place are set by hand before the result. The place must then be hidden and
    // the gauge shown, while the panel has to stay as it is because no trade's mode flag is
    // raised.
    c.fuel().StopFueling();
    gm.Game_Complete_Panel->SetActive(true);
    gm.AmbulancePlace->SetActive(true);
    const Handle carBefore = gm.CurrentCar.handle();
    const int before = AdRequests::counts().interstitials;
    // Step 3 decides which popup is expected ten seconds after the result.
    c.prefs().SetInt(keys::GameMission, 3);
    gm.next();
    EXPECT_EQ(AdRequests::counts().interstitials, before + 1);
    EXPECT_TRUE(gm.Game_Complete_Panel->activeSelf());
    EXPECT_NE(gm.CurrentCar.handle(), carBefore);
    EXPECT_EQ(VehicleSettings::handlingPreset(), VehicleSettings::kFun);
    EXPECT_FALSE(gm.AmbulancePlace->activeSelf());
    EXPECT_TRUE(c.fuel().FuelBar->activeSelf());
    c.h.run(10.2);
    EXPECT_TRUE(c.h.active("/Canvas/Starter Popups/StartertaxiMission1Popup"));
}

TEST(MissionFlow, PauseAsksForAnAdEveryTimeAndResumeNever) {
    City c;
    GameManager& gm = c.gm();
    Canvas* map = gm.MiniMapObj->GetComponent<Canvas>();
    const int before = AdRequests::counts().interstitials;
    for (int k = 1; k <= 3; ++k) {
        ASSERT_TRUE(c.h.click("/Canvas/HUD/PauseBtn"));
        EXPECT_EQ(Time::timeScale, 0);
        EXPECT_TRUE(gm.Pause_Panel->activeSelf());
        EXPECT_FALSE(map->enabled());
        // No time passes between the rounds, yet each press counts: pausing is not held back by
        // the three-second gate that next() obeys.
        EXPECT_EQ(AdRequests::counts().interstitials, before + k);
        ASSERT_TRUE(c.h.click("/Canvas/Pause_Panel/Box/Resume"));
        EXPECT_EQ(Time::timeScale, 1);
        EXPECT_FALSE(gm.Pause_Panel->activeSelf());
        EXPECT_TRUE(map->enabled());
        EXPECT_EQ(AdRequests::counts().interstitials, before + k);
    }
}

TEST(MissionFlow, MainMenuLeavesWithTheTimeScaleBackToOneAndTheBannerHidden) {
    City c;
    // Pausing first brings the time scale to 0; without it the check for 1 below would prove
    // nothing.
    ASSERT_TRUE(c.h.click("/Canvas/HUD/PauseBtn"));
    const int hides = AdRequests::counts().bannerHides;
    ASSERT_TRUE(c.h.click("/Canvas/Pause_Panel/Box/MainMenu"));
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(AdRequests::counts().bannerHides, hides + 1);
    // The scene change is not immediate, so the test runs on until the menu is the active scene.
    ASSERT_TRUE(c.runUntilLoaded([] { return Engine::Get().sceneManager().activeSceneName() == "MainMenu"; }));
}

TEST(MissionFlow, CoinsAndCashPickupsEachPayTenAndOnlyCoinsPlayTheSound) {
    struct Case {
        const char* item;
        void (GameManager::*pickup)();
        int sounds;
    };
    const Case cases[] = {{"coins", &GameManager::UpdateCoinsPickup, 1}, {"cash", &GameManager::UpdateCashPickup, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.item);
        City c([](PreferencesStore& p) {
            p.SetInt(keys::Coins, 95);
            p.SetInt(keys::Cash, 4);
        });
        // One-shots add up over the whole run, so the sound is measured as a difference.
        const int shots = SilentAudioBackend::Instance().oneShots();
        (c.gm().*k.pickup)();
        EXPECT_EQ(c.prefs().GetInt(keys::Coins), 105);
        EXPECT_EQ(c.prefs().GetInt(keys::Cash), 4) << "cash items pay coins";
        EXPECT_EQ(SilentAudioBackend::Instance().oneShots() - shots, k.sounds);
        // The pickup changes the store at once, but the HUD text is read only after a frame has
        // let it refresh.
        c.h.frame();
        EXPECT_EQ(c.h.text("/Canvas/HUD/Coins/CoinsText"), "105") << "the HUD reads the store";
    }
}

TEST(MissionFlow, TheCloseButtonHidesTheFirstHospitalPopup) {
    City c;
    c.h.run(10.2);
    // Asserted first, since a popup that never appeared would also count as hidden after the
    // click.
    ASSERT_TRUE(c.h.active("/Canvas/Starter Popups/StarterMissionPopup"));
    ASSERT_TRUE(c.h.click("/Canvas/Starter Popups/StarterMissionPopup/Close"));
    EXPECT_FALSE(c.h.active("/Canvas/Starter Popups/StarterMissionPopup"));
}

}  // namespace
}  // namespace ct::test
