// The city's walkers: as many as the density asks for, put out of sight and
// out of the goals, walking on, and knocked over by a car that hits them.
#include <set>

#include "gameplay/CityFixture.h"
#include "gameplay/pedestrians/FigurePose.h"
#include "gameplay/pedestrians/Pedestrian.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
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
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (const Collider* col = go.GetComponent<Collider>(); col && col->isTrigger) goals.push_back(col->bounds());
    });
    ASSERT_GT(goals.size(), 8u);
    // Walkers come from a pool: one is new when it was not out a frame ago.
    std::set<GameObject*> out(Walkers().begin(), Walkers().end());
    int appeared = 0, inView = 0, inGoal = 0;
    // Round the middle of the city: along a street east, then north.
    const Vec3 start = c.car()->transform().position();
    auto check = [&] {
        std::set<GameObject*> now;
        for (GameObject* w : Walkers()) {
            now.insert(w);
            const Vec3 p = w->transform().position();
            if (!out.count(w)) {
                ++appeared;
                const float far = (p - crowd.Focus()).Length();
                if (crowd.InView(p) && far < crowd.unseenBeyond) ++inView;
            }
            for (const Bounds& g : goals)
                if (std::fabs(p.x - g.center.x) < g.extents.x && std::fabs(p.z - g.center.z) < g.extents.z) ++inGoal;
        }
        out = std::move(now);
    };
    Drive(c, start, Vec3{1, 0, 0}, 14, 12, check);
    Drive(c, c.car()->transform().position(), Vec3{0, 0, 1}, 14, 12, check);
    EXPECT_GT(appeared, 20) << "driving on brings new walkers";
    EXPECT_EQ(inView, 0) << "a walker appeared in the camera's view";
    EXPECT_EQ(inGoal, 0) << "walker frames inside a goal volume";
    EXPECT_EQ(static_cast<int>(Walkers().size()), 120);
}

// A stand-in car the walkers see: tagged as traffic, moved by the test.
GameObject* TestCar(City& c) {
    GameObject* car = Crowd(c).gameObject().scene()->CreateObject("Test Car");
    car->SetTag(tags::Traffic);
    return car;
}

GameObject* Nearest(Vec3 p) {
    GameObject* best = nullptr;
    for (GameObject* w : Walkers())
        if (!best || (w->transform().position() - p).Length() < (best->transform().position() - p).Length()) best = w;
    return best;
}

TEST(Pedestrian, StepsOutOfTheWayOfACarComingAtThem) {
    City c(AtDensity(DisplaySettings::DensityLow));
    c.h.run(1);
    GameObject* car = TestCar(c);
    GameObject* w = Nearest(c.car()->transform().position());
    ASSERT_NE(w, nullptr);
    auto* ped = w->GetComponent<Pedestrian>();
    // Slow enough to be seen coming, aimed where the walker will be.
    const Vec3 at = w->transform().position() + w->transform().forward() * 1.5f;
    const Vec3 side = Quat::Euler(0, 90, 0) * w->transform().forward();
    bool dodged = false;
    float closest = 1e9f;
    for (int i = 0; i < 240; ++i) {
        car->transform().SetPositionAndRotation(at - side * (24 - 8.0f * i / 60.0f), Quat::LookRotation(side));
        c.h.frame();
        dodged = dodged || ped->state() == Pedestrian::State::Dodging;
        Vec3 rel = w->transform().position() - car->transform().position();
        rel.y = 0;
        closest = std::min(closest, rel.Length());
    }
    EXPECT_TRUE(dodged);
    EXPECT_FALSE(ped->down()) << "a car seen coming hits nobody";
    EXPECT_GT(closest, 1.3f);
}

TEST(Pedestrian, ACarThatHitsThemKnocksThemOverAndTheyGetUpAndWalkOn) {
    City c(AtDensity(DisplaySettings::DensityLow));
    c.h.run(1);
    GameObject* car = TestCar(c);
    GameObject* w = Nearest(c.car()->transform().position());
    ASSERT_NE(w, nullptr);
    auto* ped = w->GetComponent<Pedestrian>();
    // Too fast to get away from: 20 m/s from 6 m.
    const Vec3 side = Quat::Euler(0, 90, 0) * w->transform().forward();
    const Vec3 at = w->transform().position();
    bool fell = false;
    for (int i = 0; i < 40 && !fell; ++i) {
        car->transform().SetPositionAndRotation(at - side * (6 - 20.0f * i / 60.0f), Quat::LookRotation(side));
        c.h.frame();
        fell = ped->down();
    }
    ASSERT_TRUE(fell);
    car->transform().SetPosition(at + Vec3{0, 0, 200});
    c.h.run(1.0);
    EXPECT_EQ(ped->state(), Pedestrian::State::Lying);
    EXPECT_LT(w->transform().up().y, 0.2f) << "lying on the ground";
    ASSERT_TRUE(c.h.runUntil([&] { return !ped->down(); }, 5));
    EXPECT_GT(w->transform().up().y, 0.99f) << "back on their feet";
    const Vec3 up = w->transform().position();
    c.h.run(3);
    EXPECT_GT((w->transform().position() - up).Length(), 2.0f) << "and walking on";
    EXPECT_TRUE(w->activeInHierarchy());
}

}  // namespace
}  // namespace ct::test
