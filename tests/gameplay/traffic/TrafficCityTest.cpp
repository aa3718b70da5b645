// The traffic in the real city: how many cars the density keeps, where
// they come and go, how they keep to the player's car and to each other,
// that they pull over for a siren, that a knocked car finds its lane again,
// and that no volume of the city takes one of them for the player.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "gameplay/CityFixture.h"
#include "gameplay/sound/EngineSound.h"
#include "gameplay/sound/Siren.h"
#include "gameplay/traffic/TrafficCar.h"
#include "gameplay/traffic/TrafficSystem.h"
#include "platform/core/DisplaySettings.h"
#include "platform/input/Input.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/Collider.h"
#include "progress/Names.h"

namespace ct::test {
namespace {

TrafficSystem* System(City& c) { return c.h.get<TrafficSystem>("/Traffic"); }

// The traffic takes its places in the first physics step.
void Settle(City& c) { c.h.run(0.5); }

std::vector<TrafficCar*> Live() {
    std::vector<TrafficCar*> out;
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::Traffic))
        if (auto* car = go->GetComponent<TrafficCar>()) out.push_back(car);
    return out;
}

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

TEST(TrafficCity, TheDensityKeepsItsCountSteady) {
    const std::pair<int, int> cases[] = {{DisplaySettings::DensityOff, 0},
                                         {DisplaySettings::DensityLow, 20},
                                         {DisplaySettings::DensityNormal, 40},
                                         {DisplaySettings::DensityHigh, 80}};
    for (auto [density, count] : cases) {
        SCOPED_TRACE(DisplaySettings::DensityName(density));
        City c;  // a fresh engine: the settings at their defaults
        ASSERT_TRUE(c.loaded);
        DisplaySettings::SetTrafficDensity(density);
        c.h.run(20);
        EXPECT_EQ(static_cast<int>(Live().size()), count);
        c.h.run(60);
        EXPECT_EQ(static_cast<int>(Live().size()), count);
    }
    DisplaySettings::Reset();
}

// Every traffic car carries its engine's note, and the note follows how the
// car goes: a car under way revs above one standing still.
TEST(TrafficCity, EachCarsEngineNoteFollowsItsSpeed) {
    City c;
    ASSERT_TRUE(c.loaded);
    c.h.run(10);
    const std::vector<TrafficCar*> cars = Live();
    ASSERT_FALSE(cars.empty());
    float moving = -1, standing = -1;
    for (TrafficCar* car : cars) {
        const EngineSound* engine = car->gameObject().GetComponent<EngineSound>();
        ASSERT_NE(engine, nullptr) << car->gameObject().name();
        if (car->speed() > 8) moving = std::max(moving, engine->enginePitch());
        if (car->speed() < 0.1f)
            standing = standing < 0 ? engine->enginePitch() : std::min(standing, engine->enginePitch());
    }
    ASSERT_GT(moving, 0) << "no car under way";
    if (standing >= 0) {
        EXPECT_GT(moving, standing);
    }
}

// The player drives round a block while the city is watched every frame:
// a car that starts again elsewhere (a jump) leaves and arrives where the
// camera cannot see it, never near the player, and the count never dips.
TEST(TrafficCity, CarsComeAndGoOnlyOutOfSight) {
    City c;
    ASSERT_TRUE(c.loaded);
    Settle(c);
    TrafficSystem* system = System(c);
    ASSERT_NE(system, nullptr);
    std::map<GameObject*, Vec3> seen;
    for (TrafficCar* car : Live()) seen[&car->gameObject()] = car->position();
    int moved = 0;
    for (int frame = 0; frame < 60 * 90; ++frame) {
        // Full ahead, a turn now and then.
        Input::SetAxis("Vertical", 1);
        Input::SetAxis("Horizontal", (frame / 240) % 3 == 2 ? 0.6f : 0);
        // Where each car stands as the frame begins, and whether the camera sees it there.
        std::map<GameObject*, bool> inSight;
        for (auto& [go, at] : seen) inSight[go] = system->InSight(at);
        c.h.frame();
        std::map<GameObject*, Vec3> now;
        for (TrafficCar* car : Live()) now[&car->gameObject()] = car->position();
        EXPECT_EQ(now.size(), 40u);
        for (auto& [go, at] : now) {
            auto was = seen.find(go);
            if (was != seen.end() && Distance(Flat(at), Flat(was->second)) < 15) continue;
            ++moved;
            EXPECT_FALSE(system->InSight(at)) << go->name() << " came in sight at frame " << frame;
            if (was != seen.end()) {
                EXPECT_FALSE(inSight[go]) << go->name() << " left in sight at frame " << frame;
            }
            if (GameObject* player = c.car()) {
                EXPECT_GT(Distance(Flat(at), Flat(player->transform().position())), 60) << go->name();
            }
        }
        seen = std::move(now);
    }
    Input::SetAxis("Vertical", 0);
    Input::SetAxis("Horizontal", 0);
    EXPECT_GT(moved, 0);
}

// At the highest density, left alone for five minutes, no junction locks
// for good: every car gets going again, or (a knot of full lanes round a
// block) the one that has stood longest is taken away out of sight.
TEST(TrafficCity, NoJunctionLocksAtTheHighestDensity) {
    City c;
    ASSERT_TRUE(c.loaded);
    DisplaySettings::SetTrafficDensity(DisplaySettings::DensityHigh);
    Settle(c);
    ASSERT_EQ(System(c)->activeCount(), 80);
    float longest = 0;
    for (int s = 0; s < 300; ++s) {
        c.h.run(1);
        longest = std::max(longest, System(c)->longestStill());
    }
    EXPECT_LT(longest, 32);
    DisplaySettings::Reset();
}

// The player's car standing in an open lane, a car of the traffic put on
// the same lane 22 m behind it: it closes up and stops short of it, and the
// player's car is not touched.
TEST(TrafficCity, ACarStopsBehindThePlayersCar) {
    City c;
    ASSERT_TRUE(c.loaded);
    Settle(c);
    TrafficSystem* system = System(c);
    GameObject* player = c.car();
    ASSERT_NE(player, nullptr);
    const TrafficLanes& lanes = system->lanes();
    // Up the avenue at x = 3, from the junction at z = -104 to the one at -52.
    int lane = -1;
    for (int i : lanes.openLanes())
        if (lanes.lane(i).dir.z > 0.9f && std::fabs(lanes.lane(i).start.x - 3) < 0.1f &&
            std::fabs(lanes.lane(i).start.z + 98) < 0.1f)
            lane = i;
    ASSERT_GE(lane, 0);
    const TrafficPiece way = lanes.Straight(lane);
    Vec3 stand = way.PointAt(24);
    stand.y = player->transform().position().y;
    player->transform().SetPositionAndRotation(stand, Quat::LookRotation(way.TangentAt(24)));
    if (auto* body = player->GetComponent<Rigidbody>()) body->SetVelocity({});
    c.h.run(1);
    const Vec3 start = player->transform().position();
    TrafficCar* car = Live().front();
    std::mt19937 rng(1);
    car->Place(lanes, lane, 2, car->cruise, rng);
    c.h.run(15);
    const float gap = Distance(Flat(car->position()), Flat(player->transform().position())) - car->halfLength - 2.3f;
    EXPECT_LT(car->speed(), 0.3f);
    EXPECT_GT(gap, 0.5f);
    EXPECT_LT(gap, 6);
    EXPECT_LT(Distance(player->transform().position(), start), 0.3f);
}

// The ambulance on its mission, its siren sounding, the player's own car put
// away; and the lane (and how far along it) 12 m ahead of it.
class SirenAhead : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(c.loaded);
        Settle(c);
        ambulance = c.h.find("/TradeVehicles/Ambulance");
        ASSERT_NE(ambulance, nullptr);
        if (GameObject* own = c.car()) own->SetActive(false);
        ambulance->SetActive(true);
        c.prefs().SetInt(keys::HospitalMode, 1);
        c.h.frame();
        const Vec3 ahead = ambulance->transform().position() + Flat(ambulance->transform().forward()).Normalized() * 12;
        for (int i = 0; i < lanes().count(); ++i) {
            const TrafficPiece p = lanes().Straight(i);
            const float along = p.Project(ahead);
            if (Distance(Flat(p.PointAt(along)), Flat(ahead)) < 1 &&
                Dot(lanes().lane(i).dir, ambulance->transform().forward()) > 0.9f) {
                lane = i;
                s = along;
            }
        }
        ASSERT_GE(lane, 0) << "no lane ahead of the ambulance";
    }
    const TrafficLanes& lanes() { return System(c)->lanes(); }

    City c;
    GameObject* ambulance = nullptr;
    int lane = -1;
    float s = 0;
    std::mt19937 rng{1};
};

// A car ahead of it on its lane pulls over towards the kerb and stops.
TEST_F(SirenAhead, TrafficPullsOverForASiren) {
    Siren* siren = ambulance->GetComponent<Siren>();
    ASSERT_NE(siren, nullptr);
    EXPECT_TRUE(siren->sounding());
    TrafficCar* car = Live().front();
    car->Place(lanes(), lane, s, 0, rng);
    c.h.run(6);
    const TrafficPiece p = lanes().Straight(lane);
    const Vec3 onLine = p.PointAt(p.Project(car->position()));
    const Vec3 right{lanes().lane(lane).dir.z, 0, -lanes().lane(lane).dir.x};
    EXPECT_GT(Dot(Flat(car->position() - onLine), right), 1.5f);
    EXPECT_LT(car->speed(), 1.2f);
    // Off the mission, no siren.
    c.prefs().SetInt(keys::HospitalMode, 0);
    c.h.frame();
    EXPECT_FALSE(siren->sounding());
}

// A car already at the junction's stop line has no room to pull over: it
// goes on into the junction when its way is free rather than stand in
// front of the siren, which would wait behind it for ever.
TEST_F(SirenAhead, ACarAtTheStopLineGoesOnForASiren) {
    TrafficCar* car = Live().front();
    // Its nose a few metres short of the junction, the ambulance behind it.
    car->Place(lanes(), lane, lanes().Straight(lane).length() - car->halfLength - 4, 0, rng);
    bool entered = false;
    for (int i = 0; i < 8 * 60 && !entered; ++i) {
        c.h.frame();
        entered = car->onTurn() || car->lane() != lane;
    }
    EXPECT_TRUE(entered);
}

// A car near the player knocked sideways off its lane steers back onto it.
TEST(TrafficCity, AKnockedCarFindsItsLaneAgain) {
    City c;
    ASSERT_TRUE(c.loaded);
    Settle(c);
    GameObject* player = c.car();
    ASSERT_NE(player, nullptr);
    TrafficSystem* system = System(c);
    const TrafficLanes& lanes = system->lanes();
    // Put a car on the lane beside the player's start, 20 m on, and let it become a real car.
    const Vec3 at = player->transform().position();
    int lane = -1;
    for (int i = 0; i < lanes.count(); ++i)
        if (lanes.lane(i).dir.z < -0.9f && std::fabs(lanes.lane(i).start.x - (at.x - 6)) < 1 &&
            lanes.lane(i).start.z > at.z && lanes.lane(i).end.z < at.z)
            lane = i;
    ASSERT_GE(lane, 0);
    TrafficCar* car = Live().front();
    std::mt19937 rng(1);
    car->Place(lanes, lane, 4, 6, rng);
    c.h.run(0.5);
    ASSERT_EQ(car->mode(), TrafficCar::Mode::Driven);
    Rigidbody* body = car->gameObject().GetComponent<Rigidbody>();
    body->SetVelocity(body->velocity() + Vec3{-9, 0, 0});
    bool lost = false;
    for (int f = 0; f < 60 * 15 && (!lost || car->mode() == TrafficCar::Mode::Lost); ++f) {
        c.h.frame();
        lost = lost || car->mode() == TrafficCar::Mode::Lost;
    }
    EXPECT_TRUE(lost);
    EXPECT_NE(car->mode(), TrafficCar::Mode::Lost);
    EXPECT_TRUE(car->gameObject().activeSelf());
}

// Every trigger volume of the city (mission places, checkpoints, pick-ups,
// coins, goals), shown and crossed by a car of the traffic: nothing reacts.
TEST(TrafficCity, NoVolumeTakesTrafficForThePlayer) {
    City c;
    ASSERT_TRUE(c.loaded);
    Settle(c);
    std::vector<Collider*> volumes;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.isTemplate()) return;
        for (const auto& comp : go.components())
            if (auto* col = dynamic_cast<Collider*>(comp.get());
                col && (col->isTrigger || go.CompareTag(tags::Parking)))
                volumes.push_back(col);
    });
    ASSERT_GT(volumes.size(), 50u);
    for (Collider* v : volumes)
        for (GameObject* o = &v->gameObject(); o; o = o->parent()) o->SetActive(true);
    if (GameObject* player = c.car()) player->SetActive(false);
    System(c)->SetEnabled(false);
    // Whatever the levels do as they are shown (the first checkpoint of each
    // left up, the rest hidden) is done before any car moves.
    c.h.run(2);
    std::vector<bool> shown;
    for (Collider* v : volumes) shown.push_back(v->gameObject().activeInHierarchy());
    ASSERT_GT(std::count(shown.begin(), shown.end(), true), 30);
    const auto before = c.prefs().All();
    std::set<std::string> kinds;
    TrafficCar* car = Live().front();
    Rigidbody* body = car->gameObject().GetComponent<Rigidbody>();
    for (size_t k = 0; k < volumes.size(); ++k) {
        Collider* v = volumes[k];
        if (!shown[k]) continue;
        const Bounds b = v->bounds();
        kinds.insert(v->gameObject().tag() + "/" + v->gameObject().name().substr(0, 5));
        const Vec3 from{b.center.x - 10, std::max(0.0f, b.center.y - 1), b.center.z};
        car->transform().SetPosition(from);
        c.h.frame();
        for (int f = 0; f <= 40; ++f) {
            body->MovePosition(from + Vec3{0.5f * f, 0, 0});
            c.h.frame();
        }
        EXPECT_TRUE(v->gameObject().activeInHierarchy()) << v->gameObject().Path() << " reacted";
    }
    EXPECT_GT(kinds.size(), 5u);
    EXPECT_EQ(c.prefs().All(), before);
    EXPECT_FALSE(c.gm().Mission_Confirmation_Panel->activeSelf());
    EXPECT_FALSE(c.gm().Game_Failed_Panel->activeSelf());
    EXPECT_FALSE(c.gm().Game_Complete_Panel->activeSelf());
}

TEST(TrafficCity, TheMinimapDotsFollowTheSetting) {
    City c;
    ASSERT_TRUE(c.loaded);
    Settle(c);
    auto shown = [] {
        int n = 0;
        for (TrafficCar* car : Live())
            if (auto* m = car->gameObject().GetComponent<MiniMapMarker>(); m && m->visible()) ++n;
        return n;
    };
    EXPECT_EQ(shown(), 40);
    DisplaySettings::SetTrafficOnMinimap(false);
    c.h.run(0.5);
    EXPECT_EQ(shown(), 0);
    DisplaySettings::SetTrafficOnMinimap(true);
    c.h.run(0.5);
    EXPECT_EQ(shown(), 40);
    DisplaySettings::Reset();
}

}  // namespace
}  // namespace ct::test
