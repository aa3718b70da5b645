// The city's walkers: as many as the density asks for, put out of sight and
// out of the goals, walking on, and knocked over by a car that hits them.
#include <map>
#include <set>

#include "gameplay/CityFixture.h"
#include "gameplay/pedestrians/FigurePose.h"
#include "gameplay/pedestrians/Pedestrian.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WalkGrid.h"
#include "platform/ui/Canvas.h"
#include "progress/Names.h"

namespace ct::test {
namespace {

std::vector<GameObject*> Walkers() {
    std::vector<GameObject*> out;
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::Pedestrian))
        if (go && go->activeInHierarchy()) out.push_back(go);
    return out;
}

PedestrianCrowd& Crowd(City& c) {
    auto* crowd = c.h.get<PedestrianCrowd>("/Pedestrians");
    EXPECT_NE(crowd, nullptr);
    return *crowd;
}

// The city at a traffic density (the engine's reset puts it back).
std::function<void(PreferencesStore&)> AtDensity(int density) {
    return [density](PreferencesStore&) { DisplaySettings::SetTrafficDensity(density); };
}

TEST(PedestrianCrowd, KeepsAsManyWalkersAsTheDensityAsksAndTheyWalkOn) {
    const struct {
        int density;
        int count;
    } cases[] = {{DisplaySettings::DensityOff, 0},
                 {DisplaySettings::DensityLow, 30},
                 {DisplaySettings::DensityNormal, 60},
                 {DisplaySettings::DensityHigh, 120}};
    for (const auto& k : cases) {
        SCOPED_TRACE(DisplaySettings::DensityName(k.density));
        City c(AtDensity(k.density));
        c.h.run(20);
        EXPECT_EQ(static_cast<int>(Walkers().size()), k.count);
        if (k.count == 0) continue;
        std::vector<std::pair<GameObject*, Vec3>> before;
        for (GameObject* w : Walkers()) before.emplace_back(w, w->transform().position());
        c.h.run(20);
        EXPECT_EQ(static_cast<int>(Walkers().size()), k.count);
        int moved = 0;
        for (auto& [w, at] : before)
            if (w->activeInHierarchy() && (w->transform().position() - at).Length() > 10) ++moved;
        EXPECT_GT(moved, k.count * 3 / 4) << "most walkers walk on in 20 s";
    }
}

// Drives the player's car along a street by hand, at `speed`, for `seconds`.
void Drive(City& c, Vec3 from, Vec3 dir, float speed, double seconds, const std::function<void()>& eachFrame) {
    GameObject* car = c.car();
    ASSERT_NE(car, nullptr);
    if (auto* body = car->GetComponent<Rigidbody>()) body->SetKinematic(true);
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        car->transform().SetPositionAndRotation(from + dir * (speed * static_cast<float>(i) / 60.0f),
                                                Quat::LookRotation(dir));
        c.h.frame();
        eachFrame();
    }
}

TEST(PedestrianCrowd, NobodyAppearsInViewOrStandsInAGoalWhileThePlayerDrives) {
    City c(AtDensity(DisplaySettings::DensityHigh));
    PedestrianCrowd& crowd = Crowd(c);
    std::vector<Bounds> goals;
    std::vector<std::string> names;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (const Collider* col = go.GetComponent<Collider>(); col && col->isTrigger) {
            goals.push_back(col->bounds());
            names.push_back(go.Path());
        }
    });
    ASSERT_GT(goals.size(), 8u);
    std::vector<const Transform*> bays;
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.tag() == tags::Parking) bays.push_back(&go.transform());
    });
    ASSERT_FALSE(bays.empty());
    // Walkers come from a pool, and one taken away can be put out again in
    // the same frame: one is new when it was not out a frame ago or jumped.
    std::map<GameObject*, Vec3> out;
    for (GameObject* w : Walkers()) out[w] = w->transform().position();
    int appeared = 0, inView = 0, inGoal = 0;
    size_t fewest = Walkers().size();
    // Round the middle of the city: along a street east, then north.
    const Vec3 start = c.car()->transform().position();
    auto check = [&] {
        std::map<GameObject*, Vec3> now;
        for (GameObject* w : Walkers()) {
            const Vec3 p = w->transform().position();
            now[w] = p;
            if (!out.count(w) || (out[w] - p).Length() > 3) {
                ++appeared;
                const float far = (p - crowd.Focus()).Length();
                if (crowd.InView(p) && far < crowd.unseenBeyond) ++inView;
            }
            for (size_t gi = 0; gi < goals.size(); ++gi) {
                const Bounds& g = goals[gi];
                if (std::fabs(p.x - g.center.x) < g.extents.x && std::fabs(p.z - g.center.z) < g.extents.z) {
                    ++inGoal;
                    ADD_FAILURE() << "a walker in " << names[gi];
                }
            }
            // A parking goal is its painted bay, 3 m by 5.2 m.
            for (const Transform* b : bays) {
                const Vec3 local = b->InverseTransformPoint(p);
                if (std::fabs(local.x) < 1.6f && std::fabs(local.z) < 2.7f) ++inGoal;
            }
        }
        fewest = std::min(fewest, now.size());
        out = std::move(now);
    };
    Drive(c, start, Vec3{1, 0, 0}, 14, 8, check);
    Drive(c, c.car()->transform().position(), Vec3{0, 0, 1}, 14, 12, check);
    EXPECT_GT(appeared, 20) << "driving on brings new walkers";
    EXPECT_EQ(inView, 0) << "a walker appeared in the camera's view";
    EXPECT_EQ(inGoal, 0) << "walker frames inside a goal volume";
    // Those left behind go and new ones come: the count holds (away from
    // the city's edge, where the pavements end).
    EXPECT_GE(fewest, 110u);
}

// The walker nearest the player's car at low density, and a stand-in car
// it sees (tagged as traffic, moved by the test) that comes at it from the
// side: `closing` m/s from `from` metres off, aimed `lead` metres ahead of it.
struct CarAtWalker {
    City c{AtDensity(DisplaySettings::DensityLow)};
    GameObject* car = nullptr;
    GameObject* walker = nullptr;
    Pedestrian* ped = nullptr;
    Vec3 aim{}, side{};

    explicit CarAtWalker(float lead) {
        c.h.run(1);
        car = Crowd(c).gameObject().scene()->CreateObject("Test Car");
        car->SetTag(tags::Traffic);
        const Vec3 p = c.car()->transform().position();
        for (GameObject* w : Walkers())
            if (!walker || (w->transform().position() - p).Length() < (walker->transform().position() - p).Length())
                walker = w;
        if (!walker) return;
        ped = walker->GetComponent<Pedestrian>();
        aim = walker->transform().position() + walker->transform().forward() * lead;
        side = Quat::Euler(0, 90, 0) * walker->transform().forward();
    }
    // One frame with the car `metres` short of the aim.
    void step(float metres) {
        car->transform().SetPositionAndRotation(aim - side * metres, Quat::LookRotation(side));
        c.h.frame();
    }
};

TEST(Pedestrian, StepsOutOfTheWayOfACarComingAtThem) {
    // Slow enough to be seen coming: 8 m/s from 24 m.
    CarAtWalker t(1.5f);
    ASSERT_NE(t.ped, nullptr);
    bool dodged = false;
    float closest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        t.step(24 - 8.0f * static_cast<float>(i) / 60.0f);
        dodged = dodged || t.ped->state() == Pedestrian::State::Dodging;
        Vec3 rel = t.walker->transform().position() - t.car->transform().position();
        rel.y = 0;
        closest = std::min(closest, rel.Length());
    }
    EXPECT_TRUE(dodged);
    EXPECT_FALSE(t.ped->down()) << "a car seen coming hits nobody";
    EXPECT_GT(closest, 1.3f);
}

TEST(Pedestrian, ACarThatHitsThemKnocksThemOverAndTheyGetUpAndWalkOn) {
    // Too fast to get away from: 20 m/s from 6 m.
    CarAtWalker t(0);
    ASSERT_NE(t.ped, nullptr);
    GameObject* w = t.walker;
    bool fell = false;
    for (int i = 0; i < 40 && !fell; ++i) {
        t.step(6 - 20.0f * static_cast<float>(i) / 60.0f);
        fell = t.ped->down();
    }
    ASSERT_TRUE(fell);
    t.car->transform().SetPosition(t.aim + Vec3{0, 0, 200});
    t.c.h.run(1.0);
    EXPECT_EQ(t.ped->state(), Pedestrian::State::Lying);
    EXPECT_LT(w->transform().up().y, 0.2f) << "lying on the ground";
    ASSERT_TRUE(t.c.h.runUntil([&] { return !t.ped->down(); }, 5));
    EXPECT_GT(w->transform().up().y, 0.99f) << "back on their feet";
    const Vec3 up = w->transform().position();
    t.c.h.run(3);
    EXPECT_GT((w->transform().position() - up).Length(), 2.0f) << "and walking on";
    EXPECT_TRUE(w->activeInHierarchy());
}

// Everything the player's path can change: the store, which volumes and
// panels are shown, the time scale.
struct Snapshot {
    std::map<std::string, std::string> stored;
    std::map<std::string, bool> shown;
    float timeScale = 1;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(City& c) {
    Snapshot s;
    for (const auto& [key, value] : c.prefs().All())
        s.stored[key] = c.prefs().GetString(key, "") + "/" + std::to_string(c.prefs().GetFloat(key)) + "/" +
                        std::to_string(c.prefs().GetInt(key));
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (go.GetComponent<Collider>() || go.GetComponent<Canvas>() || go.parent() == nullptr ||
            (go.parent() && go.parent()->name() == "Canvas"))
            s.shown[go.Path()] = go.activeInHierarchy();
    });
    s.timeScale = Time::timeScale;
    return s;
}

TEST(PedestrianCrowd, WalkersThroughEveryVolumeOfTheCityChangeNothing) {
    City c([](PreferencesStore& p) {
        DisplaySettings::SetTrafficDensity(DisplaySettings::DensityHigh);
        p.SetInt(keys::GameMission, 0);
        p.SetInt(keys::AmbulanceLevel, 0);
        p.SetInt(keys::TotalCans, 1);
    });
    // A hospital level under way, so its checkpoints, pick-up point, goal
    // and pickups are live.
    c.offer(kHospital);
    c.gm().yesPlay();
    c.h.run(3);
    ASSERT_EQ(c.prefs().GetFloat(keys::StartMission), 1.0f);
    // The player parks far off in a corner, out of everything.
    GameObject* car = c.car();
    if (auto* body = car->GetComponent<Rigidbody>()) body->SetKinematic(true);
    car->transform().SetPosition({-300, 0.3f, -300});
    c.h.run(1);

    // Every volume of the city live at once: the other trades' places and
    // levels too, and the parts of the chain still to come.
    std::vector<GameObject*> hidden;
    Engine::Get().ForEachObject([&](GameObject& go) {
        const Collider* col = go.GetComponent<Collider>();
        if (((col && col->isTrigger) || go.tag() == tags::Parking) && !go.activeInHierarchy()) hidden.push_back(&go);
    });
    for (GameObject* go : hidden)
        for (GameObject* o = go; o; o = o->parent()) o->SetActive(true);
    c.h.run(1);

    std::vector<std::pair<std::string, Vec3>> volumes;
    std::set<std::string> kinds;
    Engine::Get().ForEachActive([&](GameObject& go) {
        if (const Collider* col = go.GetComponent<Collider>(); col && col->isTrigger) {
            volumes.emplace_back(go.Path(), col->bounds().center);
            kinds.insert(go.tag());
        } else if (go.tag() == tags::Parking) {
            // A parking goal is the bay in front of its barrier.
            volumes.emplace_back(go.Path(), go.transform().position());
            kinds.insert(go.tag());
        }
    });
    ASSERT_GT(volumes.size(), 10u);
    // The eight mission places, checkpoints and pick-up points, parking
    // goals, coins and cash.
    for (const char* kind :
         {keys::HospitalMode, keys::TruckMode, keys::FireTruckMode, keys::TaxiMode, keys::CarParkMode, keys::PolicMode,
          keys::BusMode, keys::StuntMode, tags::Checkpoint, tags::Parking, "Pickup"})
        EXPECT_TRUE(kinds.count(kind)) << "no live volume tagged " << kind;

    // What changes by itself in the same time is left out of the comparison.
    const Snapshot calm = Take(c);
    c.h.run(0.25 * static_cast<double>(volumes.size()));
    const Snapshot control = Take(c);
    const std::vector<GameObject*> walkers = Walkers();
    ASSERT_FALSE(walkers.empty());
    for (size_t i = 0; i < volumes.size(); ++i) {
        SCOPED_TRACE(volumes[i].first);
        GameObject* w = walkers[i % walkers.size()];
        // Through the volume and out: a few frames in its middle, walking.
        const Vec3 mid{volumes[i].second.x, 0.12f, volumes[i].second.z};
        for (int f = 0; f < 15; ++f) {
            w->transform().SetPosition(mid + Vec3{0.2f * static_cast<float>(f - 7), 0, 0});
            c.h.frame();
        }
    }
    Snapshot after = Take(c);
    // Keys and objects that moved on their own between the two calm looks
    // are not the walkers' doing.
    for (auto& [key, value] : calm.stored)
        if (control.stored.count(key) && control.stored.at(key) != value) after.stored[key] = control.stored.at(key);
    for (auto& [path, on] : calm.shown)
        if (control.shown.count(path) && control.shown.at(path) != on) after.shown[path] = control.shown.at(path);
    EXPECT_EQ(after.stored, control.stored);
    EXPECT_EQ(after.timeScale, control.timeScale);
    for (auto& [path, on] : control.shown) EXPECT_EQ(after.shown.count(path) ? after.shown.at(path) : !on, on) << path;
}

TEST(PedestrianCrowd, WalkersOnlyUseLinksTheyCanWalkStraightAlong) {
    // A walker plans corner to corner; a link that something stands across
    // would send every walker on it through a search of the whole city.
    City c;
    const WalkNetwork& net = Crowd(c).network();
    const size_t generated = Crowd(c).links.size();
    ASSERT_GT(generated, 500u);
    EXPECT_GT(net.links().size(), generated * 85 / 100) << "most of the pavements are kept";
    auto grid = WalkGrid::Shared(0.12f, 1.8f, 0.3f);
    int blocked = 0;
    for (const RoadEdge& e : net.links()) blocked += !grid->LineWalkable(net.Corner(e.from), net.Corner(e.to));
    EXPECT_EQ(blocked, 0);
    EXPECT_TRUE(Harness::logged("walk links are blocked and not used"));
}
}  // namespace
}  // namespace ct::test
