// Every stored key that the game uses as an index or a choice, and every
// string key, set to values no run of the game writes, through each scene's
// start and a minute of play: the game must run on (the sanitizer build
// checks for undefined behaviour on the way), and in the city the player is
// never left without a way on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "gameplay/CityFixture.h"
#include "platform/core/SceneManager.h"
#include "platform/packages/dailyreward/DailyRewardWidget.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/ui/Button.h"
#include "progress/Keys.h"
#include "support/Harness.h"

namespace ct {
namespace {

using test::City;

struct IndexKey {
    const char* key;
    int32_t pastEnd;  // the first value past the range the game writes
};

const IndexKey kIndexKeys[] = {
    {keys::CarIndex, 8},
    {keys::CadilacSP, 6},
    {keys::CamaroSP, 6},
    {keys::CorvetteSP, 6},
    {keys::maseratiSP, 6},
    {keys::InfinitiSP, 6},
    {keys::mclarenSP, 6},
    {keys::MercedesSP, 6},
    {keys::RufSP, 6},
    {keys::Material, 8},
    {"Car1Material", 8},
    {"Car2Material", 8},
    {keys::GameMission, 16},
    {keys::AmbulanceLevel, 3},
    {keys::GarbLevels, 3},
    {keys::FiretruckLevel, 3},
    {keys::TaxiLevel, 3},
    {keys::CarParkLevel, 3},
    {keys::StuntLevels, 10},
    {keys::ZombieLevels, 5},
    {keys::DriveType, 2},
    {keys::PrizeClaimed, 7},
    {keys::ParkMission, 1},
    {keys::Loaded, 8},
    {keys::Resolution, 1081},
    {keys::WheelsValue, 51},
    {keys::Coins, -1},
    {keys::TotalCans, -1},
    {DailyRewardWidget::kDayKey, DailyRewardWidget::kDays + 1},
};

// Every key the game keeps a string under.
const char* const kStringKeys[] = {keys::ConfirmationMode, DailyRewardWidget::kLastClaimKey};

const std::string kBadStrings[] = {
    "",
    "99999999999999999999999999999",
    "-1",
    "-9223372036854775808",
    "9223372036854775807",
    "253402300800",
    "1e9",
    "Hospital Mode ",
    "not a number",
    "\xff\xfe\xc3(\xa0invalid UTF-8",
    std::string(200000, '7'),
};

const char* const kScenes[] = {"MainMenu", "3- DirorEzed", "StuntMode", "ZombieMode", "Tutorial"};

bool SceneShipped(const std::string& name) {
    std::string file = Engine::Get().sceneManager().FileFor(name);
    return !file.empty() && std::filesystem::exists(file);
}

TEST(StoredValues, OutOfRangeIndexesNeverBreakAScene) {
    const int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    for (const char* scene : kScenes) {
        for (const IndexKey& k : kIndexKeys) {
            for (int32_t v : {-1, k.pastEnd, kMax, kMin}) {
                SCOPED_TRACE(std::string(scene) + ", " + k.key + " " + std::to_string(v));
                Harness h;
                if (!SceneShipped(scene)) break;
                h.prefs().SetInt(keys::OneTime, 1);
                h.prefs().SetInt(k.key, v);
                EXPECT_TRUE(h.load(scene));
                h.run(60.0, 1.0f / 30.0f);
            }
        }
    }
}

TEST(StoredValues, BadStringsNeverBreakAScene) {
    for (const char* scene : kScenes) {
        for (const char* key : kStringKeys) {
            for (const std::string& v : kBadStrings) {
                SCOPED_TRACE(std::string(scene) + ", " + key + " \"" + v.substr(0, 40) + "\"");
                Harness h;
                if (!SceneShipped(scene)) break;
                h.prefs().SetInt(keys::OneTime, 1);
                // A day of the week, so the claim time is read as a time.
                h.prefs().SetInt(DailyRewardWidget::kDayKey, 3);
                h.prefs().SetString(key, v);
                EXPECT_TRUE(h.load(scene));
                h.run(60.0, 1.0f / 30.0f);
            }
        }
    }
}

TEST(StoredValues, BrokenFloatsNeverBreakAScene) {
    const float kNan = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    for (const char* scene : kScenes) {
        for (float v : {kNan, kInf, -kInf}) {
            SCOPED_TRACE(std::string(scene) + ", every stored float " + std::to_string(v));
            Harness h;
            if (!SceneShipped(scene)) break;
            h.prefs().SetInt(keys::OneTime, 1);
            for (const char* key : keys::CarStatus) h.prefs().SetFloat(key, v);
            h.prefs().SetFloat(keys::StartMission, v);
            EXPECT_TRUE(h.load(scene));
            h.run(60.0, 1.0f / 30.0f);
        }
    }
}

// What the player can do now: answer a panel (a shown button outside the
// driving HUD and the map hint), or drive. Empty when neither.
void Buttons(const GameObject& go, std::vector<const GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    if (go.Path() == "/Canvas/HUD" || go.Path() == "/Canvas/MapAnimatedImage") return;
    if (const Button* b = go.GetComponent<Button>(); b && b->interactable) out.push_back(&go);
    for (const auto& ch : go.children()) Buttons(*ch, out);
}

std::string WayOn(City& c) {
    std::vector<const GameObject*> buttons;
    if (GameObject* canvas = c.h.find("/Canvas")) Buttons(*canvas, buttons);
    if (!buttons.empty()) return "the button " + buttons.front()->Path();
    GameObject* car = c.car();
    auto* body = car ? car->GetComponent<Rigidbody>() : nullptr;
    auto* controller = car ? car->GetComponent<VehicleController>() : nullptr;
    if (car && car->activeInHierarchy() && body && !body->isKinematic && controller && controller->enabled())
        return "driving";
    return "";
}

constexpr char kNotice[] = "/Canvas/Notice_Panel";

std::string Line(const char* key, int32_t value) { return std::string(key) + " " + std::to_string(value) + ":"; }

const int32_t kOutOfRange[] = {-1, 3, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};

// A trade's level past its three: driving into the trade's mission place
// (as the story step's dialogue sends the player) leaves a way on, says so
// in the log, and the way on gives the car back with no trade running.
TEST(StoredValues, ATradeLevelOutOfRangeLeavesAWayOnAtItsPlace) {
    struct Trade {
        const char* levelKey;
        int step;  // the story step that offers it
        Ref<GameObject> GameManager::*place;
    };
    const Trade trades[] = {
        {keys::AmbulanceLevel, 0, &GameManager::AmbulancePlace}, {keys::GarbLevels, 1, &GameManager::TruckPlace},
        {keys::FiretruckLevel, 2, &GameManager::FireTruckPlace}, {keys::TaxiLevel, 3, &GameManager::TaxiPlace},
        {keys::CarParkLevel, 4, &GameManager::CarParkPlace},
    };
    const auto check = [](const Trade& t, int32_t v) {
        City c([&](PreferencesStore& p) {
            p.SetInt(keys::OneTime, 1);
            p.SetInt(keys::TotalCans, 5);
            p.SetInt(keys::GameMission, t.step);
            p.SetInt(t.levelKey, v);
        });
        ASSERT_TRUE(c.loaded && c.car());
        GameObject* place = (c.gm().*t.place).get();
        ASSERT_TRUE(place);
        place->SetActive(true);
        c.car()->transform().SetPosition(place->transform().position());
        ASSERT_TRUE(c.h.runUntil([&] { return !place->activeSelf(); }, 2.0)) << "the place was not entered";
        c.h.run(4.0);
        EXPECT_NE(WayOn(c), "") << "nothing to press and the car is held";
        EXPECT_TRUE(Harness::logged(Line(t.levelKey, v))) << "no log line names the key and its value";
        if (!c.h.active(kNotice)) return;  // the hospital offers its run at once instead
        EXPECT_TRUE(c.h.click(std::string(kNotice) + "/Box/DriveOn"));
        c.h.frame();
        EXPECT_EQ(WayOn(c), "driving");
        EXPECT_FALSE(c.h.active(kNotice));
        for (const char* flag :
             {keys::HospitalMode, keys::TruckMode, keys::FireTruckMode, keys::TaxiMode, keys::CarParkMode})
            EXPECT_EQ(c.prefs().GetInt(flag), 0) << flag << " still set: a parking goal would finish it";
    };
    for (const Trade& t : trades) {
        for (int32_t v : kOutOfRange) {
            SCOPED_TRACE(Line(t.levelKey, v));
            check(t, v);
        }
    }
}

// Stored choices the city reads as it starts (and as it plays on): none of
// them leaves the player without a way on, and each is named in the log.
TEST(StoredValues, AStoredChoiceOutOfRangeLeavesAWayOnInTheCity) {
    struct Case {
        const char* key;
        std::vector<int32_t> values;
        double seconds;   // of play before looking
        const char* way;  // what the player is left with
    };
    const int32_t kMax = std::numeric_limits<int32_t>::max(), kMin = std::numeric_limits<int32_t>::min();
    const Case cases[] = {
        // No car to drive: the notice sends the player to the garage.
        {keys::CarIndex, {-1, 8, kMax, kMin}, 2, "the button /Canvas/Notice_Panel/Box/MainMenu"},
        // No story step: free roam, before and after the popup's moment.
        {keys::GameMission, {-1, 15, kMax, kMin}, 12, "driving"},
        {keys::DriveType, {-1, 2, kMax}, 2, "driving"},
    };
    const auto check = [](const Case& k, int32_t v) {
        City c([&](PreferencesStore& p) {
            p.SetInt(keys::OneTime, 1);
            p.SetInt(k.key, v);
        });
        ASSERT_TRUE(c.loaded);
        if (k.key == std::string(keys::DriveType)) c.gm().ChangeDriveType(v);  // as the complete panel's Next does
        c.h.run(k.seconds);
        EXPECT_EQ(WayOn(c), k.way);
        EXPECT_TRUE(Harness::logged(Line(k.key, v))) << "no log line names the key and its value";
    };
    for (const Case& k : cases) {
        for (int32_t v : k.values) {
            SCOPED_TRACE(Line(k.key, v));
            check(k, v);
        }
    }
}

// A car-park look past the three: the level plays without its bay dressing.
TEST(StoredValues, ACarParkLookOutOfRangeStillPlays) {
    for (int32_t v : kOutOfRange) {
        SCOPED_TRACE(Line(keys::ParkMission, v));
        City c([&](PreferencesStore& p) {
            p.SetInt(keys::OneTime, 1);
            p.SetInt(keys::TotalCans, 5);
            p.SetInt(keys::ParkMission, v);
        });
        c.offer(test::kCarPark);
        c.gm().yesPlay();
        c.h.run(6);
        EXPECT_EQ(WayOn(c), "driving");
        EXPECT_TRUE(c.gm().CarParkMissions->activeInHierarchy());
        EXPECT_TRUE(Harness::logged(Line(keys::ParkMission, v)));
    }
}

}  // namespace
}  // namespace ct
