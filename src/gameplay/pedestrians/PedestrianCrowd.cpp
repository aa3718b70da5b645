/*
 * Tops a pool of reusable figures up to the wanted number around a moving focus point, and
 * switches off those that are too far away or surplus and unseen. Start works in a fixed order:
 * the goals must be found before corners can be tested and closed, and blocked links must go
 * before Nearby stores indices into the link list. After that, Update refreshes the cars every
 * frame, redoes the nearby links and the thinning every half second, and fills gaps through
 * SpawnOne. That draws random points until one passes its tests, then takes a figure from Free.
 */
#include "gameplay/pedestrians/PedestrianCrowd.h"

#include <algorithm>
#include <cmath>

#include "gameplay/GameManager.h"
#include "gameplay/pedestrians/FigurePose.h"
#include "gameplay/pedestrians/Pedestrian.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WalkGrid.h"

namespace ct {

namespace {

// Who is nearby and who is too far is looked at this often (seconds).
constexpr float kRefresh = 0.5f;
// At most this many walkers are put out per frame, so a density change
// spreads its cost.
constexpr int kSpawnsPerFrame = 16;
// Each try draws a new link and a new point; when all twelve are turned down, the call gives up.
constexpr int kTriesPerSpawn = 12;
// Sideways spread off the middle of a pavement, metres.
constexpr float kSpread = 0.3f;
// The view cone is widened by this much so nobody appears at its edge, nor
// comes into view as the chase camera swings round a corner.
constexpr float kViewMargin = 1.6f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

// Gives null for an empty list, where size() - 1 would wrap round to a huge index. The pointer
// goes into the list itself, so it holds only while that list is unchanged.
template <class T>
const T* Pick(const std::vector<T>& list, std::mt19937& rng) {
    if (list.empty()) return nullptr;
    return &list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
}

}  // namespace

void PedestrianCrowd::Describe(Schema<PedestrianCrowd>& s) {
    s.field("corners", &PedestrianCrowd::corners)
        .field("links", &PedestrianCrowd::links)
        .field("figures", &PedestrianCrowd::figures)
        .field("skins", &PedestrianCrowd::skins)
        .field("hairs", &PedestrianCrowd::hairs)
        .field("shirts", &PedestrianCrowd::shirts)
        .field("trousers", &PedestrianCrowd::trousers)
        .field("lowCount", &PedestrianCrowd::lowCount)
        .field("normalCount", &PedestrianCrowd::normalCount)
        .field("highCount", &PedestrianCrowd::highCount)
        .field("spawnNear", &PedestrianCrowd::spawnNear)
        .field("spawnFar", &PedestrianCrowd::spawnFar)
        .field("unseenBeyond", &PedestrianCrowd::unseenBeyond)
        .field("removeBeyond", &PedestrianCrowd::removeBeyond)
        .field("forgetBeyond", &PedestrianCrowd::forgetBeyond)
        .field("keepClear", &PedestrianCrowd::keepClear)
        .field("goalTags", &PedestrianCrowd::goalTags)
        .field("keepClearRadius", &PedestrianCrowd::keepClearRadius)
        .field("goalMargin", &PedestrianCrowd::goalMargin)
        .field("carTags", &PedestrianCrowd::carTags)
        .field("seed", &PedestrianCrowd::seed);
}

// A negative count is taken as zero. A setting other than the three named also gives zero, so Thin
// then clears out everyone unseen.
int PedestrianCrowd::Wanted() const {
    switch (DisplaySettings::trafficDensity()) {
        case DisplaySettings::DensityLow: return std::max(0, lowCount);
        case DisplaySettings::DensityNormal: return std::max(0, normalCount);
        case DisplaySettings::DensityHigh: return std::max(0, highCount);
        default: return 0;
    }
}

int PedestrianCrowd::Active() const {
    int n = 0;
    for (auto& p : pool_)
        if (p && p->activeSelf()) ++n;
    return n;
}

void PedestrianCrowd::Awake() {
    rng_.seed(static_cast<uint32_t>(seed));
    network_.Build(corners, links);
}

void PedestrianCrowd::Start() {
    FindGoals();
    // Corners are closed, not erased, because links refer to them by index.
    for (int c = 0; c < network_.size(); ++c)
        if (InKeepClear(network_.Corner(c))) network_.Close(c);
    DropBlockedLinks();
    SeeCars();
    Nearby();
    // The first crowd is out before anything is drawn: anywhere around.
    const int wanted = Wanted();
    // The limit on rounds ends the loop when points keep being refused: for 60 wanted walkers it
    // makes at most 120 attempts, even if fewer are out by then.
    for (int i = 0; Active() < wanted && i < wanted * 2; ++i) SpawnOne(true);
}

void PedestrianCrowd::DropBlockedLinks() {
    // Walkers go corner to corner in a straight line; a link that something
    // stands across (a lamp at a corner, a landmark's wall) would send each
    // of them through a search of the whole city instead.
    float height = 1.8f, radius = 0.3f;
    // The first figure's agent stands for all builds; without one, the default height and radius
    // above are used.
    if (!figures.empty() && figures[0])
        if (const NavMeshAgent* a = figures[0]->GetComponent<NavMeshAgent>()) height = a->height, radius = a->radius;
    // One grid, taken at the height of corner 0, judges all the links.
    const float y = network_.size() > 0 ? network_.Corner(0).y : 0;
    auto grid = WalkGrid::Shared(y, height, radius);
    const int dropped = network_.Drop([&](Vec3 a, Vec3 b) { return !grid->LineWalkable(a, b); });
    if (dropped > 0)
        Log::Info("pedestrians: " + std::to_string(dropped) + " of " +
                  std::to_string(dropped + static_cast<int>(network_.links().size())) +
                  " walk links are blocked and not used");
}

void PedestrianCrowd::FindGoals() {
    // Every trigger volume is somewhere the player goes: a mission place, a
    // pick-up bay, a checkpoint, a parking goal, a fail volume.
    goals_.clear();
    // Trigger boxes are copied here, so one that moves later keeps its old place in goals_. Tagged
    // spots are held by reference and their position is read at each test.
    goalSpots_.clear();
    Engine::Get().ForEachObject([&](GameObject& go) {
        if (std::find(goalTags.begin(), goalTags.end(), go.tag()) != goalTags.end()) goalSpots_.emplace_back(&go);
        if (const Collider* c = go.GetComponent<Collider>(); c && c->isTrigger) {
            Bounds b = c->bounds();
            // Only the sides grow, since InKeepClear ignores height: a half width of 2 m with the
            // default margin becomes 3.5 m.
            b.extents = b.extents + Vec3{goalMargin, 0, goalMargin};
            goals_.push_back(b);
        }
    });
}

// Boxes are tested along the world axes and spots as circles, both on the ground plane and with
// the edge counted as inside. Spots whose object is gone are skipped.
bool PedestrianCrowd::InKeepClear(Vec3 p) const {
    for (const Bounds& b : goals_)
        if (std::fabs(p.x - b.center.x) <= b.extents.x && std::fabs(p.z - b.center.z) <= b.extents.z) return true;
    for (const auto* spots : {&keepClear, &goalSpots_})
        for (auto& k : *spots)
            if (k && Flat(k->transform().position() - p).Length() <= keepClearRadius) return true;
    return false;
}

// Measures the point along the camera's own axes and compares it with the widened frame at that
// depth. With a 60 degree field of view, 20 m ahead, the limit up or down is 20 * 0.577 * 1.6 +
// 1.5, about 20 m. Walls are not considered, so a walker behind a house still counts as seen.
// Without a camera nothing is in view.
bool PedestrianCrowd::InView(Vec3 p) const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Transform& t = cam->transform();
    const Vec3 d = p - t.position();
    const float along = Dot(d, t.forward());
    if (along <= 0 || along > cam->farClip) return false;
    const float tanV = std::tan(cam->fieldOfView * 0.5f * kDeg2Rad) * kViewMargin;
    const float tanH = tanV * std::max(cam->aspect(), 1.0f);
    // A person's size round the point, so one half in the frame counts.
    const float pad = 1.5f;
    return std::fabs(Dot(d, t.right())) <= along * tanH + pad && std::fabs(Dot(d, t.up())) <= along * tanV + pad;
}

Vec3 PedestrianCrowd::Focus() const {
    if (GameManager* gm = GameManager::instance.get())
        if (GameObject* car = gm->CurrentCar.get(); car && car->activeInHierarchy()) return car->transform().position();
    if (const Camera* cam = Camera::main()) return cam->transform().position();
    return transform().position();
}

// Rebuilds the list from active tagged objects. A car without a Rigidbody gets its velocity from
// the step since the last call: 0.2 m in 0.02 s is 10 m/s. This is why it has to run every frame.
void PedestrianCrowd::SeeCars() {
    const float dt = Time::deltaTime;
    std::vector<std::pair<const GameObject*, Vec3>> seen;
    cars_.clear();
    for (const std::string& tag : carTags)
        for (GameObject* go : Engine::Get().FindAllWithTag(tag)) {
            if (!go || !go->activeInHierarchy()) continue;
            MovingCar car;
            car.position = go->transform().position();
            // Flattened before normalizing, because MovingCar promises a flat unit heading even
            // when the car is on a slope.
            car.forward = Flat(go->transform().forward()).Normalized();
            if (const Rigidbody* rb = go->GetComponent<Rigidbody>()) {
                car.velocity = rb->velocity();
            } else if (dt > 0) {
                // The stored pointer is only compared, never followed, so an object destroyed
                // since then does no harm here.
                for (auto& [was, at] : lastCarPositions_)
                    if (was == go) car.velocity = (car.position - at) / dt;
            }
            seen.emplace_back(go, car.position);
            cars_.push_back(car);
        }
    // Replaced only after the loop, which still reads the previous positions. A car that was
    // inactive last time is not in the list, so its reappearance elsewhere is not measured as a
    // leap.
    lastCarPositions_ = std::move(seen);
}

void PedestrianCrowd::Nearby() {
    nearbyLinks_.clear();
    const Vec3 focus = Focus();
    // The extra 30 m covers the focus moving before the next refresh; SpawnOne checks the exact
    // distance.
    const float reach = spawnFar + 30;
    const auto& all = network_.links();
    for (size_t i = 0; i < all.size(); ++i) {
        const Vec3 a = network_.Corner(all[i].from), b = network_.Corner(all[i].to);
        const Vec3 mid = (a + b) * 0.5f;
        // Half the link's length is added so that a long link whose middle is far off still counts
        // when one end is close. With a reach of 125 m, a 40 m link is kept up to 145 m from its
        // middle.
        if (Flat(mid - focus).Length() <= reach + Flat(b - a).Length() * 0.5f)
            nearbyLinks_.push_back(static_cast<int>(i));
    }
}

void PedestrianCrowd::Thin() {
    const Vec3 focus = Focus();
    // Every removal counts against the surplus, including those made for distance. Going from 60
    // walkers to 30 wanted, those in view stay until a later pass finds them unseen, or until they
    // are beyond forgetBeyond.
    int surplus = Active() - Wanted();
    for (auto& ref : pool_) {
        GameObject* p = ref.get();
        if (!p || !p->activeSelf()) continue;
        const Vec3 at = p->transform().position();
        const float d = Flat(at - focus).Length();
        const bool seen = InView(at);
        if ((d > removeBeyond && !seen) || d > forgetBeyond || (surplus > 0 && !seen)) {
            p->SetActive(false);
            --surplus;
        }
    }
}

// Hands out the first inactive figure, or makes a new one when all are in use. The figure comes
// back inactive, so until the caller activates it, the next call would return the same one.
GameObject* PedestrianCrowd::Free() {
    for (auto& ref : pool_)
        if (ref && !ref->activeSelf()) return ref.get();
    if (figures.empty()) return nullptr;
    // Templates are taken in turn by pool size: with 3 templates and 7 figures made, the next is
    // number 1. A missing template stops the pool growing, since its size and so the index stay
    // the same.
    const GameObject* original = figures[pool_.size() % figures.size()].get();
    if (!original) {
        if (!missingFigureLogged_)
            Log::Warning("pedestrians: figure template " + std::to_string(pool_.size() % figures.size()) +
                         " is missing; no more walkers are made");
        missingFigureLogged_ = true;
        return nullptr;
    }
    GameObject* made = Engine::Get().Instantiate(*original, transform().position(), Quat{}, &gameObject());
    made->SetActive(false);
    pool_.emplace_back(made);
    return made;
}

void PedestrianCrowd::Dress(GameObject& figure) {
    FigurePose* pose = figure.GetComponent<FigurePose>();
    const Color* skin = Pick(skins, rng_);
    const Color* hair = Pick(hairs, rng_);
    const Color* shirt = Pick(shirts, rng_);
    const Color* legs = Pick(trousers, rng_);
    // One empty palette is enough to leave the figure in the colours it already has.
    if (!pose || !skin || !hair || !shirt || !legs) return;
    pose->Dress({*skin, *hair, *shirt, *legs});
}

bool PedestrianCrowd::SpawnOne(bool anywhere) {
    if (nearbyLinks_.empty()) return false;
    const Vec3 focus = Focus();
    std::uniform_real_distribution<float> unit(0, 1);
    for (int tries = 0; tries < kTriesPerSpawn; ++tries) {
        const RoadEdge& e = network_.links()[static_cast<size_t>(*Pick(nearbyLinks_, rng_))];
        // Both ends must be open, as the walker may set out towards either.
        if (!network_.Open(e.from) || !network_.Open(e.to)) continue;
        const bool forward = unit(rng_) < 0.5f;
        const int from = forward ? e.from : e.to, to = forward ? e.to : e.from;
        const Vec3 a = network_.Corner(from), b = network_.Corner(to);
        const Vec3 along = Flat(b - a).Normalized();
        const Vec3 side{along.z, 0, -along.x};
        // Keeps clear of the corners: on a 50 m link the point falls between 5 and 45 m from the
        // start, up to 0.3 m to either side.
        const Vec3 at = a + (b - a) * (0.1f + 0.8f * unit(rng_)) + side * ((unit(rng_) * 2 - 1) * kSpread);
        const float d = Flat(at - focus).Length();
        // The opening crowd may stand as close as 6 m and skips the view test below; later walkers
        // keep at least spawnNear away.
        if (d > spawnFar || (!anywhere && d < spawnNear) || (anywhere && d < 6)) continue;
        if (InKeepClear(at)) continue;
        if (!anywhere && d < unseenBeyond && InView(at)) continue;
        // A figure is taken only once the point has passed. If none is usable the call ends,
        // because another try would meet the same result.
        GameObject* go = Free();
        Pedestrian* walker = go ? go->GetComponent<Pedestrian>() : nullptr;
        if (!walker) return false;
        go->SetActive(true);
        Dress(*go);
        // Begin clears what a reused walker kept from its last outing, places it and sends it off
        // with its own random seed.
        walker->Begin(*this, from, to, at, rng_());
        return true;
    }
    return false;
}

void PedestrianCrowd::Update() {
    SeeCars();
    refreshIn_ -= Time::deltaTime;
    if (refreshIn_ <= 0) {
        refreshIn_ = kRefresh;
        Nearby();
        Thin();
    }
    const int wanted = Wanted();
    // The limit counts attempts, not successes: going from 30 to 120 walkers takes at least six
    // frames.
    for (int i = 0; i < kSpawnsPerFrame && Active() < wanted; ++i) SpawnOne(false);
}

}  // namespace ct
