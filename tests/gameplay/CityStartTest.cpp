// City start: which car spawns where, the starter popup of the story step,
// and what the start resets whatever state the save or the last scene left.
#include <array>
#include <map>

#include "gameplay/CityFixture.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/packages/vehicle/VehicleController.h"

namespace ct::test {
namespace {

// The order is the story's: five trades in turn, then the same five for the second and third
// rounds. An entry's index is its story step, so step 8 is 5 + 3, the taxi popup of round two.
const std::array<const char*, 15> kPopups = {
    "StarterMissionPopup",           "StarterGarbageMission1Popup",   "StarterFiretruckMission1Popup",
    "StartertaxiMission1Popup",      "StartercarparkMission1Popup",   "StarterMissionPopup2",
    "StarterGarbageMission2Popup",   "StarterFiretruckMission2Popup", "StartertaxiMission2Popup",
    "StartercarparkMission2Popup",   "StarterMissionPopup3",          "StarterGarbageMission3Popup",
    "StarterFiretruckMission3Popup", "StartertaxiMission3Popup",      "StartercarparkMission3Popup"};

std::string PopupPath(const char* field) { return std::string("/Canvas/Starter Popups/") + field; }

// The popups on show, by field name.
std::vector<std::string> ShownPopups(const City& c) {
    // Returning every popup on show, in table order, lets a test compare the whole list, so an
    // unexpected second popup fails as surely as a missing one.
    std::vector<std::string> shown;
    for (const char* p : kPopups)
        if (c.h.active(PopupPath(p))) shown.push_back(p);
    return shown;
}

TEST(CityStart, FreshSaveSpawnsGarageCarZeroAtTheStartAndOffersTheFirstHospitalRunTenSecondsLater) {
    City c;
    ASSERT_TRUE(c.loaded);
    GameObject* car = c.car();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name(), "GarageCar1(Clone)");
    EXPECT_TRUE(car->activeInHierarchy());
    const Transform& start = c.gm().PlayerPosition->transform();
    // The fixture has already run a frame by now, so the car may have moved a little; the
    // tolerance allows for that.
    EXPECT_TRUE(Near(car->transform().position(), start.position(), 0.2f));
    EXPECT_EQ(VehicleController::Current(), car->GetComponent<VehicleController>()) << "the player drives it";

    // The two runs bracket the ten second wait: nothing at 9.8 seconds, the popup by 10.1.
    c.h.run(9.8);
    EXPECT_TRUE(ShownPopups(c).empty());
    c.h.run(0.3);
    EXPECT_EQ(ShownPopups(c), std::vector<std::string>{"StarterMissionPopup"});
    EXPECT_EQ(Log::Count("Starter popup StarterMissionPopup"), 1);
    c.h.run(15);
    // The list of shown popups would look the same if the popup were raised twice, so the log is
    // counted instead.
    EXPECT_EQ(Log::Count("Starter popup StarterMissionPopup"), 1) << "one routine, one popup";
}

TEST(CityStart, TheSpawnedCarDrivesOnTheCityStreets) {
    City c;
    GameObject* car = c.car();
    ASSERT_NE(car, nullptr);
    c.h.run(1.0);  // settle on the wheels
    const Vec3 from = car->transform().position();
    // The axis is set once and holds for the whole run, which is why it is cleared afterwards.
    Input::SetAxis("Vertical", 1);
    c.h.run(5.0);
    Input::ClearAxis("Vertical");
    const Vec3 to = car->transform().position();
    const Vec3 ahead = c.gm().PlayerPosition->transform().forward();
    // Projecting the movement on the start's forward direction means that sliding sideways or
    // rolling backwards does not count as progress.
    EXPECT_GT(Dot(to - from, ahead), 15.0f) << "five seconds of throttle go some way up the street";
    EXPECT_NEAR(to.y, from.y, 0.5f) << "on the road, not through it";
}

TEST(CityStart, TheFirstBrandKeyHoldingOneToFiveChoosesTheCar) {
    struct Case {
        std::map<std::string, int> keys;
        const char* car;
    };
    // A brand key counts only from 1 to 5, and CarIndex, which starts at 0, is used when no brand
    // key does. With CadilacSP 7 and RufSP 2 the first is out of range, so Ruf_2 spawns. With
    // mclarenSP 6, InfinitiSP 0 and CarIndex 7 neither brand counts, so the eighth garage car
    // does.
    const Case cases[] = {
        {{}, "GarageCar1"},
        {{{keys::CarIndex, 5}}, "GarageCar6"},
        {{{keys::CadilacSP, 0}, {keys::CamaroSP, 3}}, "Camero_3"},
        {{{keys::CadilacSP, 7}, {keys::RufSP, 2}}, "Ruf_2"},
        {{{keys::CadilacSP, -1}, {keys::MercedesSP, 5}, {keys::CarIndex, 2}}, "Mercedes_5"},
        {{{keys::CadilacSP, 2}, {keys::RufSP, 4}}, "Cadilac_2"},
        {{{keys::maseratiSP, 1}, {keys::mclarenSP, 4}}, "Maserati_1"},
        {{{keys::mclarenSP, 6}, {keys::InfinitiSP, 0}, {keys::CarIndex, 7}}, "GarageCar8"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.car);
        // The keys must be in the store before the scene starts, because the car is chosen during
        // the start; setting them afterwards would leave the first car in place.
        City c([&](PreferencesStore& p) {
            for (auto& [key, v] : k.keys) p.SetInt(key, v);
        });
        // A spawned car carries the template's name with "(Clone)" added. The fallback text makes
        // a missing car a readable mismatch instead of a null dereference.
        EXPECT_EQ(c.car() ? c.car()->name() : "no car", std::string(k.car) + "(Clone)");
    }
}

TEST(CityStart, ACarIndexPastTheGarageSpawnsNoCarAndTheCityRunsOn) {
    // The garage has eight cars, indices 0 to 7, so 8 is the first index past the end. The start
    // must log the bad slot and go on to its popup routine.
    City c([](PreferencesStore& p) { p.SetInt(keys::CarIndex, 8); });
    EXPECT_EQ(c.car(), nullptr);
    EXPECT_TRUE(Log::Contains("TotalCars[8]"));
    c.h.run(10.2);
    EXPECT_EQ(ShownPopups(c), std::vector<std::string>{"StarterMissionPopup"});
}

TEST(CityStart, TheStoryStepChoosesThePopupAndPastTheStoryNoneIsShown) {
    // Steps 0 to 14 have a popup. A null entry means none is expected, which covers the first step
    // past the end, one far past it and a negative one.
    const std::pair<int, const char*> cases[] = {
        {0, "StarterMissionPopup"},
        {1, "StarterGarbageMission1Popup"},
        {2, "StarterFiretruckMission1Popup"},
        {3, "StartertaxiMission1Popup"},
        {4, "StartercarparkMission1Popup"},
        {5, "StarterMissionPopup2"},
        {8, "StartertaxiMission2Popup"},
        {10, "StarterMissionPopup3"},
        {12, "StarterFiretruckMission3Popup"},
        {14, "StartercarparkMission3Popup"},
        {15, nullptr},
        {40, nullptr},
        {-1, nullptr},
    };
    for (auto [mission, popup] : cases) {
        SCOPED_TRACE(mission);
        City c([&](PreferencesStore& p) { p.SetInt(keys::GameMission, mission); });
        c.h.run(10.2);
        std::vector<std::string> expected;
        if (popup) expected.push_back(popup);
        EXPECT_EQ(ShownPopups(c), expected);
        EXPECT_NE(c.car(), nullptr) << "the rest of the start is the same";
        EXPECT_EQ(Time::timeScale, 1);
    }
}

// The start picks a routine by trade, and that routine reads the step again once its wait is over.
// Going from 0 to 5 keeps the hospital trade and shows its second popup; going from 0 to 1 leaves
// the hospital routine with nothing to show.
TEST(CityStart, AStoryStepChangedDuringTheWaitShowsThePopupOfTheNewStepOnlyIfItIsTheSameTrade) {
    const std::pair<int, const char*> cases[] = {
        {5, "StarterMissionPopup2"},  // hospital again: the routine running shows it
        {10, "StarterMissionPopup3"},
        {1, nullptr},                // another trade: its routine was never started
        {0, "StarterMissionPopup"},  // unchanged
    };
    for (auto [changed, popup] : cases) {
        SCOPED_TRACE(changed);
        City c;
        c.h.run(5);
        c.prefs().SetInt(keys::GameMission, changed);
        // Together with the first five seconds this makes 10.2, just past the wait counted from
        // the city's start, not from the change.
        c.h.run(5.2);
        std::vector<std::string> expected;
        if (popup) expected.push_back(popup);
        EXPECT_EQ(ShownPopups(c), expected);
    }
}

TEST(CityStart, StartResetsFlagsAndHidesPanelsPlacesAndGroupsWhateverTheSaveSays) {
    // Three flags and the mission value are left set, as by a save made in the middle of a
    // mission, so a start that skipped the reset would be caught.
    City c([](PreferencesStore& p) {
        p.SetInt(keys::HospitalMode, 1);
        p.SetInt(keys::StuntMode, 1);
        p.SetInt(keys::PolicMode, 1);
        p.SetFloat(keys::StartMission, 1.0f);
    });
    for (const char* flag : {keys::HospitalMode, keys::CarParkMode, keys::PolicMode, keys::TaxiMode,
                             keys::FireTruckMode, keys::TruckMode, keys::BusMode, keys::StuntMode})
        EXPECT_EQ(c.prefs().GetInt(flag, -1), 0) << flag;
    EXPECT_EQ(c.prefs().GetFloat(keys::StartMission, -1), 0.0f);
    GameManager& gm = c.gm();
    for (auto* o : {&gm.Pause_Panel,       &gm.Game_Complete_Panel,
                    &gm.Game_Failed_Panel, &gm.Mission_Confirmation_Panel,
                    &gm.FaderImage,        &gm.MapAnimatedImage,
                    &gm.AmbulancePlace,    &gm.TruckPlace,
                    &gm.FireTruckPlace,    &gm.TaxiPlace,
                    &gm.CarParkPlace,      &gm.police_CarPlace,
                    &gm.BusPlace,          &gm.StuntPlace,
                    &gm.AmbulanceMissions, &gm.TruckMissions,
                    &gm.FireTruckMissions, &gm.TaxiMissions,
                    &gm.CarParkMissions,   &gm.police_Missions,
                    &gm.BusMissions,       &gm.StuntMissions,
                    &gm.Ambulance,         &gm.Truck,
                    &gm.Firetruck,         &gm.Taxi}) {
        // An unset field fails here and is then skipped, so one missing object does not hide the
        // results for the others.
        EXPECT_TRUE(*o);
        if (*o) {
            // activeInHierarchy also accepts an object hidden through its parent, since what
            // matters is that it is not on show.
            EXPECT_FALSE((*o)->activeInHierarchy()) << (*o)->Path();
        }
    }
    EXPECT_TRUE(ShownPopups(c).empty()) << "the six taxi and car-park popups start hidden in the scene";
    EXPECT_FALSE(gm.onetimead);
    EXPECT_GE(AdRequests::counts().bannerShows, 1);
}

// The time scale is static and outlives the scene, so a city left at 0 would hand a frozen clock
// to the next one unless the start sets it back.
TEST(CityStart, TheTimeScaleIsOneAfterEveryStartAlsoWhenTheCityWasLeftPaused) {
    City c;
    ASSERT_TRUE(c.h.click("/Canvas/HUD/PauseBtn"));
    EXPECT_EQ(Time::timeScale, 0);

    // Left while paused, straight into a fresh city.
    ASSERT_TRUE(c.h.load(kCity));
    c.h.frame();
    EXPECT_EQ(Time::timeScale, 1);

    // Restart from the pause panel: the city loads again in the background.
    ASSERT_TRUE(c.h.click("/Canvas/HUD/PauseBtn"));
    // The old controller stays in place while the scene loads in the background, so a set instance
    // alone proves nothing. The wait ends once the handle differs from this one, and it checks for
    // null first because the instance may be empty between the two.
    const Handle before = GameManager::instance.handle();
    ASSERT_TRUE(c.h.click("/Canvas/Pause_Panel/Box/Restart"));
    ASSERT_TRUE(c.runUntilLoaded([&] { return GameManager::instance && GameManager::instance.handle() != before; }));
    c.h.frame();
    EXPECT_EQ(Engine::Get().sceneManager().activeSceneName(), kCity);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FALSE(c.h.active("/Canvas/Pause_Panel"));
}

}  // namespace
}  // namespace ct::test
