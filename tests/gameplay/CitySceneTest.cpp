// The city scene's contract with the code: the objects, names, tags and
// arrays the controller and the task components compare against, the car
// templates, the level routes and the button wiring.
#include <cstdlib>
#include <set>
#include <tuple>

#include "gameplay/CameraSettings.h"
#include "gameplay/CityFixture.h"
#include "gameplay/RoadGraph.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"

namespace ct::test {
namespace {

// Places are reached through the controller's own fields, so a row fails when the scene leaves a
// field unset as well as when the object carries the wrong strings. Name and tag are separate
// strings: "Hospital Mode" has a space and "HospitalMode" has none, and the tag "PolicMode" is
// spelled that way on purpose of the comparison, so correcting either side alone breaks the match.
TEST(CityScene, MissionPlacesAreTriggerVolumesNamedAndTaggedAsTheTradesCompareThem) {
    City c;
    GameManager& gm = c.gm();
    const std::tuple<Ref<GameObject> GameManager::*, const char*, const char*> places[] = {
        {&GameManager::AmbulancePlace, "Hospital Mode", "HospitalMode"},
        {&GameManager::TruckPlace, "Truck Mode", "TruckMode"},
        {&GameManager::FireTruckPlace, "Fire Truck Mode", "FireTruckMode"},
        {&GameManager::TaxiPlace, "Taxi Mode", "TaxiMode"},
        {&GameManager::CarParkPlace, "CarParking Mode", "CarParkMode"},
        {&GameManager::police_CarPlace, "Police Mode", "PolicMode"},
        {&GameManager::BusPlace, "Bus Mode", "BusMode"},
        {&GameManager::StuntPlace, "Stunt Mode", "StuntMode"},
    };
    // ASSERT_* returns from the enclosing function, which here is the lambda. A missing place or
    // collider therefore ends only its own row, and the loop below still checks the rest.
    const auto check = [&](Ref<GameObject> GameManager::*field, const char* name, const char* tag) {
        GameObject* place = (gm.*field).get();
        ASSERT_NE(place, nullptr);
        EXPECT_EQ(place->name(), name);
        EXPECT_EQ(place->tag(), tag);
        auto* box = place->GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        // As a trigger the volume reports the car driving in; a solid box would stop it at the
        // edge.
        EXPECT_TRUE(box->isTrigger);
        EXPECT_NE(place->GetComponent<MiniMapMarker>(), nullptr);
    };
    for (auto [field, name, tag] : places) {
        SCOPED_TRACE(name);
        check(field, name, tag);
    }
}

TEST(CityScene, EveryCarTemplateIsDrivableFramedAndDistinct) {
    City c;
    GameManager& gm = c.gm();
    // TotalCars must stay first, because the size check below treats index 0 as the garage and
    // every other index as a brand.
    std::vector<const std::vector<Ref<GameObject>>*> arrays = {&gm.TotalCars,  &gm.CadilacSP,  &gm.CameroSP,
                                                               &gm.CorvetteSP, &gm.MaseratiSP, &gm.InfinitiSP,
                                                               &gm.MclarenSP,  &gm.MercedesSP, &gm.RufSP};
    // A car's look is its body scale and paint colour, six floats compared exactly. The set drops
    // duplicates, so its final size is the number of different looks.
    std::set<std::tuple<float, float, float, float, float, float>> looks;
    int cars = 0;
    // An ASSERT that fails in here leaves before the look is inserted, while the caller still
    // counts the car. One car without a body thus gives 48 cars but at most 47 looks, so the looks
    // check fails too.
    const auto checkCar = [&](const GameObject& car) {
        EXPECT_TRUE(car.isTemplate());
        EXPECT_EQ(car.tag(), "Player");
        EXPECT_NE(car.GetComponent<VehicleController>(), nullptr);
        EXPECT_NE(car.GetComponent<CameraSettings>(), nullptr);
        EXPECT_NE(car.GetComponent<Rigidbody>(), nullptr);
        GameObject* body = car.FindChild("Body");
        ASSERT_NE(body, nullptr);
        auto* mr = body->GetComponent<MeshRenderer>();
        ASSERT_NE(mr, nullptr);
        // The default colour stays when no material is of the Paint kind, and the last Paint
        // material wins when there are several. Two unpainted cars of equal scale would therefore
        // count as one look.
        Color paint{};
        for (const Material& m : mr->materials)
            if (m.kind == MaterialKind::Paint) paint = m.color;
        const Vec3 s = body->transform().localScale();
        looks.insert({s.x, s.y, s.z, paint.r, paint.g, paint.b});
    };
    for (size_t a = 0; a < arrays.size(); ++a) {
        // Eight garage cars and five in each of the eight brand arrays give 8 + 8 * 5 = 48, the
        // total checked after the loops. A new car needs all of these numbers changed together.
        EXPECT_EQ(arrays[a]->size(), a == 0 ? 8u : 5u);
        for (size_t i = 0; i < arrays[a]->size(); ++i) {
            const GameObject* car = (*arrays[a])[i].get();
            // The trace is built before the null check, so an empty slot is reported by its array
            // and slot numbers instead of by a name it cannot give.
            SCOPED_TRACE(car ? car->name() : "car array " + std::to_string(a) + " slot " + std::to_string(i));
            EXPECT_NE(car, nullptr);
            if (!car) continue;
            checkCar(*car);
            ++cars;
        }
    }
    EXPECT_EQ(cars, 48);
    EXPECT_EQ(looks.size(), 48u) << "no two cars share a shape and colour";
    // The trade vehicles need the tag, the controller and the camera settings like any player car,
    // but they are not asked to be templates or to look different from each other.
    for (auto vehicle : {&GameManager::Ambulance, &GameManager::Truck, &GameManager::Firetruck, &GameManager::Taxi}) {
        GameObject* v = (gm.*vehicle).get();
        EXPECT_NE(v, nullptr);
        if (!v) continue;
        SCOPED_TRACE(v->name());
        EXPECT_EQ(v->tag(), "Player");
        EXPECT_NE(v->GetComponent<VehicleController>(), nullptr);
        EXPECT_NE(v->GetComponent<CameraSettings>(), nullptr);
    }
}

// A route is an ordered chain: its children are the checkpoints in driving order and the last
// child is the goal. Reordering children in the scene changes which one is shown first and which
// one must be the parking goal.
TEST(CityScene, EachTradeHasThreeLevelsWhoseRoutesEndInAParkingGoal) {
    City c;
    GameManager& gm = c.gm();
    // Pointers to members let one check run over all five trades while still reading the arrays
    // from the live controller. pickUp marks the trades whose route has one stop for a passenger
    // or patient before the end.
    struct Row {
        const char* trade;
        std::vector<Ref<GameObject>> GameManager::*levels;
        std::vector<int> GameManager::*reward;
        bool pickUp;
    };
    const Row rows[] = {
        {"hospital", &GameManager::AMB_Levels, &GameManager::AmbulanceReward, true},
        {"garbage", &GameManager::Garb_Levels, &GameManager::truckparkreward, false},
        {"fire truck", &GameManager::Firetruck_Levels, &GameManager::firetruckreward, false},
        {"taxi", &GameManager::Taxi_Levels, &GameManager::taxireward, true},
        {"car park", &GameManager::CarPark_Levels, &GameManager::carparkreward, false},
    };
    // One level: its route's checkpoints, its parking goal, its pickups.
    const auto checkLevel = [](const GameObject& level, const Row& row) {
        GameObject* route = level.FindChild("Route");
        ASSERT_NE(route, nullptr);
        const auto& chain = route->children();
        ASSERT_GE(chain.size(), 3u);
        // activeSelf reads the checkpoint's own flag, so the result does not depend on whether a
        // parent is hidden. Exactly the first one may be on; a second one shown would put two
        // checkpoints before the player at once.
        EXPECT_TRUE(chain.front()->activeSelf()) << "the first checkpoint waits shown";
        int pickUps = 0;
        for (size_t k = 0; k < chain.size(); ++k) {
            GameObject* cp = chain[k].get();
            if (k > 0) {
                EXPECT_FALSE(cp->activeSelf()) << cp->name();
            }
            // Pickup stops are recognised by this exact name. The count runs over the whole chain,
            // so renaming a stop in a hospital or taxi level makes the count 0 where 1 is
            // expected.
            if (cp->name() == "Parking 1") ++pickUps;
            // The goal is left out here because it has the opposite rules: it must have the tag
            // and a solid collider, while the steps before it must have neither. With four
            // children, k = 0 to 2 are checked here and k = 3 below.
            if (k + 1 < chain.size()) {
                EXPECT_NE(cp->tag(), "Parking");
                auto* box = cp->GetComponent<BoxCollider>();
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isTrigger);
                EXPECT_NE(cp->GetComponent<MiniMapMarker>(), nullptr);
            }
        }
        GameObject* goal = chain.back().get();
        EXPECT_EQ(goal->tag(), "Parking");
        auto* barrier = goal->GetComponent<BoxCollider>();
        ASSERT_NE(barrier, nullptr);
        EXPECT_FALSE(barrier->isTrigger) << "a goal counts on contact";
        EXPECT_EQ(pickUps, row.pickUp ? 1 : 0);
        GameObject* pickups = level.FindChild("Pickups");
        ASSERT_NE(pickups, nullptr);
        EXPECT_FALSE(pickups->children().empty());
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.trade);
        const auto& levels = gm.*row.levels;
        EXPECT_EQ(levels.size(), 3u);
        const auto& reward = gm.*row.reward;
        EXPECT_EQ(reward.size(), 3u);
        // Rewards must rise strictly, so equal pay for two levels fails too. The message counts
        // levels from one: i = 1 compares the first two rewards and reports "level 2".
        for (size_t i = 1; i < reward.size(); ++i) EXPECT_LT(reward[i - 1], reward[i]) << "level " << i + 1;
        for (const Ref<GameObject>& level : levels) {
            SCOPED_TRACE(level->Path());
            checkLevel(*level, row);
        }
    }
}

TEST(CityScene, ButtonsAreBoundToTheirHandlers) {
    City c;
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"/Canvas/HUD/PauseBtn", "GameManager", "Pause"},
        {"/Canvas/HUD/DriftBtn", "GameManager", "ChangeDriveType"},
        {"/Canvas/HUD/FunBtn", "GameManager", "ChangeDriveType"},
        {"/Canvas/Pause_Panel/Box/Resume", "GameManager", "Resume"},
        {"/Canvas/Pause_Panel/Box/Restart", "GameManager", "Restart"},
        {"/Canvas/Pause_Panel/Box/MainMenu", "GameManager", "MainMenu"},
        {"/Canvas/Game_Complete_Panel/Box/Next", "GameManager", "next"},
        {"/Canvas/Game_Complete_Panel/Box/Share", "ShareButton", "ShareDefaultMessage"},
        {"/Canvas/Game_Failed_Panel/Box/Restart", "GameManager", "Restart"},
        {"/Canvas/Game_Failed_Panel/Box/MainMenu", "GameManager", "MainMenu"},
        {"/Canvas/Mission_Confirmation_Panel/Box/Yes", "GameManager", "yesPlay"},
        {"/Canvas/Mission_Confirmation_Panel/Box/No", "GameManager", "noLeave"},
        {"/Canvas/FuelEndPanel/Box/HomeBtnFuelEnd", "GameManager", "MainMenu"},
        {"/Canvas/FuelEndPanel/Box/ContinueBtnFuelEnd", "FuelSystem", "ContinueAfterRefill"},
        {"/Canvas/Starter Popups/StarterMissionPopup/Close", "GameManager", "closeStarterPopup"},
    };
    // The order of the assertions matters: the size is proved before element 0 is read, and the
    // target and method before they are dereferenced. Exactly one binding is required, since a
    // second would run another action on the same press.
    const auto check = [&](const char* path, const char* type, const char* method) {
        auto* b = c.h.get<Button>(path);
        ASSERT_NE(b, nullptr);
        ASSERT_EQ(b->onClick.size(), 1u);
        ASSERT_TRUE(b->onClick[0].target);
        EXPECT_EQ(b->onClick[0].target->type().name, type);
        ASSERT_NE(b->onClick[0].method, nullptr);
        EXPECT_EQ(b->onClick[0].method->name, method);
    };
    for (auto [path, type, method] : buttons) {
        SCOPED_TRACE(path);
        check(path, type, method);
    }
    // Both buttons call ChangeDriveType, so the table above cannot tell them apart. Only the bound
    // integer does, and swapping 0 and 1 would pass every earlier check.
    EXPECT_EQ(c.h.get<Button>("/Canvas/HUD/DriftBtn")->onClick[0].arg.i, 0);
    EXPECT_EQ(c.h.get<Button>("/Canvas/HUD/FunBtn")->onClick[0].arg.i, 1);
}

TEST(CityScene, PopupsAndStoryboardsCarryTheirPagesAndPictures) {
    City c;
    GameManager& gm = c.gm();
    // This is a sample of four popups, not all fifteen.
    for (auto popup : {&GameManager::StarterMissionPopup, &GameManager::StarterGarbageMission2Popup,
                       &GameManager::StartertaxiMission3Popup, &GameManager::StartercarparkMission1Popup}) {
        GameObject* box = (gm.*popup)->FindChild("Dialogue Box");
        EXPECT_NE(box, nullptr);
        if (!box) continue;
        SCOPED_TRACE(box->Path());
        EXPECT_GE(box->children().size(), 2u);
        for (auto& page : box->children()) {
            // The line of dialogue and the Next button are looked up by full path under each page,
            // so pages need distinct paths and children with exactly these names.
            EXPECT_FALSE(c.h.text(page->Path() + "/Line").empty()) << page->name();
            EXPECT_NE(c.h.get<Button>(page->Path() + "/Next"), nullptr) << page->name();
        }
    }
    for (auto board :
         {&GameManager::AmbulanceModeScene1, &GameManager::GarbageModeScene2, &GameManager::FireTruckSceneMode3,
          &GameManager::taxiSceneMode, &GameManager::CarparkSceneMode3}) {
        GameObject* sb = (gm.*board).get();
        EXPECT_NE(sb, nullptr);
        if (!sb) continue;
        SCOPED_TRACE(sb->Path());
        // A storyboard that started shown would cover the city before any mission was accepted.
        EXPECT_FALSE(sb->activeSelf());
        for (const char* picture : {"scene1image", "scene2image", "scene3image"}) {
            EXPECT_NE(sb->FindChild(picture), nullptr) << picture;
            EXPECT_FALSE(c.h.text(sb->Path() + "/" + picture + "/Caption/Story").empty()) << picture;
        }
    }
    // The trailing space is part of the text: the place's name is appended straight after it, as
    // in "To Play Hospital Mode".
    EXPECT_EQ(c.h.text("/Canvas/Mission_Confirmation_Panel/Box/Mission_Confirmation_Text"),
              "Are you Sure You WAnt To Play ");
    // The lookup above goes by path; this one proves that the controller's own reference leads to
    // an object of that name.
    EXPECT_EQ(gm.Mission_Confirmation_Text->gameObject().name(), "Mission_Confirmation_Text");
}

TEST(CityScene, TheRoadGraphIsTheStreetGrid) {
    City c;
    GameObject* go = c.h.find("/RoadGraph");
    ASSERT_NE(go, nullptr);
    auto* g = go->GetComponent<RoadGraph>();
    ASSERT_NE(g, nullptr);
    // The 9 x 9 intersections of the grid come first; more roads (a drive-in)
    // may follow them.
    ASSERT_GE(g->Nodes.size(), 81u);
    // Nodes run along x first, then z, 52 apart. Node 10 is column 1, row 1, at (-156, -156), and
    // node 80 is column 8, row 8, at (208, 208). Roads added to the scene must be appended after
    // these 81 or the indices shift.
    for (int k = 0; k < 81; ++k) {
        EXPECT_NEAR(g->Nodes[k].x, -208 + 52 * (k % 9), 1e-3) << k;
        EXPECT_NEAR(g->Nodes[k].z, -208 + 52 * (k / 9), 1e-3) << k;
    }
    // Corner to corner is 16 streets however it turns, and every road joins up.
    const int sw = g->NearestNode({-300, 0, -300});
    const int ne = g->NearestNode({300, 0, 300});
    const auto path = g->Path(sw, ne);
    float metres = 0;
    // Starting at 1 makes an empty path add nothing, leaving 0 metres, which fails the check. A
    // shortest route crosses 8 streets one way and 8 the other, 16 * 52 = 832.
    for (size_t k = 1; k < path.size(); ++k) metres += Distance(g->Nodes[path[k - 1]], g->Nodes[path[k]]);
    EXPECT_NEAR(metres, 16 * 52.0f, 0.1f);
    // The loop includes k = 0, so a path from a node to itself must not be empty either.
    for (int k = 0; k < static_cast<int>(g->Nodes.size()); ++k) EXPECT_FALSE(g->Path(0, k).empty()) << k;
    // The player starts on a street of the graph.
    const Vec3 start = c.gm().PlayerPosition->transform().position();
    const Vec3 nearest = g->Nodes[g->NearestNode(start)];
    // One axis is enough: midway along a street the start can be far from the crossing on one axis
    // while staying within half a road's width on the other.
    EXPECT_TRUE(std::abs(start.x - nearest.x) <= g->RoadWidth / 2 || std::abs(start.z - nearest.z) <= g->RoadWidth / 2);
}

TEST(CityScene, TheCommittedSceneIsWhatTheGeneratorWrites) {
    // Without an interpreter the comparison cannot be made, so the test is skipped rather than
    // failed.
    if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    const auto script = Harness::assetsDir().parent_path() / "tools" / "gen_city.py";
    const std::string cmd = "python3 '" + script.string() + "' --check";
    // Only the exit status is read: anything but 0 counts as a scene that differs from the
    // generator's output.
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_city.py and commit assets/scenes/city.json";
}

}  // namespace
}  // namespace ct::test
