#include "gameplay/traffic/TrafficSystem.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "gameplay/sound/Siren.h"
#include "gameplay/traffic/TrafficCar.h"
#include "platform/core/DisplaySettings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/graphics/Camera.h"
#include "platform/packages/minimap/MiniMapMarker.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "progress/Names.h"

namespace ct {

namespace {

constexpr std::array<int, 4> kCounts{0, 20, 40, 80};  // by density
constexpr float kDriveNear = 30;                      // m from the player: a real car
constexpr float kRailFar = 42;                        // m: back on its rail
constexpr float kSpawnNear = 70;                      // m: the ring new cars start in
constexpr float kSpawnFar = 210;
constexpr float kDropFar = 250;      // m: taken away once out of sight
constexpr int kSpawnTries = 8;       // places tried a step for a missing car
constexpr float kSpawnClear = 14;    // m to anything else on the road
constexpr float kLook = 45;          // m ahead a car looks for the one in front
constexpr float kGap = 2.5f;         // m bumper to bumper, standing
constexpr float kPlanBrake = 4.0f;   // m/s^2 a car plans to stop with
constexpr float kSideRoom = 0.4f;    // m between two cars side by side
constexpr float kStopBack = 4;       // m between a waiting car's nose and the junction
constexpr float kPlayerBox = 12;     // m from a junction's middle: the player is in it
constexpr float kPlayerComing = 45;  // m: the player may be coming into it...
constexpr float kPlayerWithin = 5;   // s: ...and is, when it is there this soon
constexpr float kRerouteAfter = 5;   // s waiting for room on its way on before it takes another
constexpr float kRightPatience = 3;  // s a car gives way to the right before the longest waiter goes
constexpr float kSirenBehind = 50;   // m
constexpr float kSirenSide = 4;      // m either side of the lane
constexpr float kPullOver = 2.4f;    // m towards the kerb
constexpr float kPullFor = 4;        // s after the siren was last behind
constexpr float kPullSpeed = 3;      // m/s while pulling over
constexpr float kHoldMax = 12;       // s: far longer than any crossing
constexpr float kStillDrop = 30;     // s stood still before it is taken away out of sight
constexpr float kSeenMax = 330;      // m: beyond this a car is a few pixels in the fog
constexpr float kSeenAround = 12;    // m from the camera: seen whichever way it looks
constexpr float kRefreshEvery = 0.25f;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 RightOf(Vec3 d) { return {d.z, 0, -d.x}; }
float StopWithin(float d) { return d <= 0 ? 0 : std::sqrt(2 * kPlanBrake * d); }

}  // namespace

void TrafficSystem::Describe(Schema<TrafficSystem>& s) {
    s.field("Roads", &TrafficSystem::Roads)
        .field("Cars", &TrafficSystem::Cars)
        .field("ClosedLanes", &TrafficSystem::ClosedLanes)
        .field("LaneOffset", &TrafficSystem::LaneOffset)
        .field("Seed", &TrafficSystem::Seed);
}

int TrafficSystem::CountFor(int density) {
    if (density < 0 || density >= static_cast<int>(kCounts.size())) return 0;
    return kCounts[static_cast<size_t>(density)];
}

std::vector<Vec3> TrafficSystem::BusyJunctions() const {
    std::vector<Vec3> out;
    for (size_t j = 0; j < holder_.size(); ++j) {
        if (holder_[j] < 0) continue;
        const TrafficCar* car = slots_[static_cast<size_t>(holder_[j])].car.get();
        if (car && car->onTurn()) out.push_back(lanes_.node(static_cast<int>(j)));
    }
    return out;
}

float TrafficSystem::longestStill() const {
    float most = 0;
    for (const Slot& s : slots_)
        if (s.live) most = std::max(most, s.still);
    return most;
}

int TrafficSystem::activeCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.live; }));
}

bool TrafficSystem::Setup() {
    GameObject* roads = Roads.get();
    RoadGraph* graph = roads ? roads->GetComponent<RoadGraph>() : nullptr;
    if (!graph) {
        Log::Warning("TrafficSystem on " + gameObject().Path() + ": no road graph; the streets stay empty");
        SetEnabled(false);
        return false;
    }
    lanes_.Build(*graph, ClosedLanes, LaneOffset);
    halfJunction_ = graph->RoadWidth * 0.5f;
    holder_.assign(static_cast<size_t>(lanes_.nodeCount()), -1);
    rng_.seed(static_cast<uint32_t>(Seed));
    for (size_t i = 0; i < Cars.size(); ++i) {
        GameObject* go = Cars[i].get();
        TrafficCar* car = go ? go->GetComponent<TrafficCar>() : nullptr;
        if (!car) {
            Log::Warning("TrafficSystem: pool entry " + std::to_string(i) + " is not a traffic car; left out");
            continue;
        }
        go->SetActive(false);
        slots_.push_back({car, -1, 0, 0, 0, false});
    }
    ready_ = true;
    return true;
}

void TrafficSystem::FixedUpdate() {
    if (!ready_ && !Setup()) return;
    if (lanes_.openLanes().empty()) return;
    const float dt = Time::fixedDeltaTime;
    sinceRefresh_ += dt;
    if (sinceRefresh_ >= kRefreshEvery) {
        sinceRefresh_ = 0;
        Refresh();
    }
    KeepCount(!filled_, sinceRefresh_ == 0);
    filled_ = true;
    Gather();
    DriveAll(dt);
}

// The vehicles not of the traffic, the sirens and the map's dots change
// slowly: looked at a few times a second.
void TrafficSystem::Refresh() {
    others_.clear();
    sirens_.clear();
    for (GameObject* go : Engine::Get().FindAllWithTag(tags::Player)) {
        Body b;
        b.position = go->transform().position();
        b.heading = Flat(go->transform().forward()).Normalized();
        if (const Rigidbody* rb = go->GetComponent<Rigidbody>()) b.velocity = rb->velocity();
        if (const BoxCollider* box = go->GetComponent<BoxCollider>()) {
            b.halfWidth = box->size.x * 0.5f;
            b.halfLength = box->size.z * 0.5f;
        }
        others_.push_back(b);
        if (const Siren* siren = go->GetComponent<Siren>(); siren && siren->sounding()) {
            sirens_.push_back(b.position);
            sirens_.push_back(b.heading);
        }
    }
    ringLanes_.clear();
    nearLanes_.clear();
    const Vec3 centre = Centre();
    for (int i : lanes_.openLanes()) {
        const TrafficLanes::Lane& l = lanes_.lane(i);
        const float d = Flat((l.start + l.end) * 0.5f - centre).Length();
        if (d > kSpawnNear - 25 && d < kSpawnFar + 25) ringLanes_.push_back(i);
        if (d > kSpawnNear - 25 && d < (kSpawnNear + kSpawnFar) * 0.5f) nearLanes_.push_back(i);
    }
    const bool dots = DisplaySettings::trafficOnMinimap();
    if (dots != dotsShown_) {
        dotsShown_ = dots;
        for (const Slot& s : slots_)
            if (TrafficCar* car = s.car.get())
                if (MiniMapMarker* m = car->gameObject().GetComponent<MiniMapMarker>()) m->SetShown(dots);
    }
}

Vec3 TrafficSystem::Centre() const {
    if (const VehicleController* vc = VehicleController::Current()) return vc->transform().position();
    if (const Camera* cam = Camera::main()) return cam->transform().position();
    return {};
}

bool TrafficSystem::InSight(Vec3 p) const {
    const Camera* cam = Camera::main();
    if (!cam) return false;
    const Vec3 eye = cam->transform().position();
    const float d = Flat(p - eye).Length();
    if (d < kSeenAround) return true;
    if (d > kSeenMax) return false;
    // A car's roof may show above the frame's edge: a wide margin.
    const Vec3 top = p + Vec3{0, 1.6f, 0};
    const Vec3 sp = cam->WorldToScreenPoint(top);
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    if (sp.z <= 0 || sp.x < -0.25f * w || sp.x > 1.25f * w || sp.y < -0.35f * h || sp.y > 1.35f * h) return false;
    // In the frame, but behind a building: out of sight all the same.
    const Vec3 ray = top - eye;
    const float length = ray.Length();
    RaycastHit hit;
    if (!Physics::Raycast(eye, ray / length, hit, length, QueryTriggers::Ignore)) return true;
    const GameObject* go = hit.gameObject();
    const bool vehicle = go && (go->CompareTag(tags::Traffic) || go->CompareTag(tags::Player) ||
                                (hit.rigidbody && !hit.rigidbody->isKinematic));
    return vehicle || hit.distance > length - 3;
}

void TrafficSystem::KeepCount(bool firstFill, bool looked) {
    const int want = std::min(CountFor(DisplaySettings::trafficDensity()), static_cast<int>(slots_.size()));
    const Vec3 centre = Centre();
    int live = 0;
    for (Slot& s : slots_) {
        if (!s.live) continue;
        TrafficCar* car = s.car.get();
        if (!car || !car->gameObject().activeSelf()) {
            Release(s);
            s.live = false;
            continue;
        }
        // Whether a car may go is looked at a few times a second: a sight
        // line each. One more than the density wants goes for good; one out
        // of the running or left far behind starts again elsewhere out of
        // sight, so the count never dips.
        const bool extra = live >= want;
        const bool gone = looked && (extra || car->wrecked() || s.still > kStillDrop ||
                                     Flat(car->position() - centre).Length() > kDropFar);
        if (gone && !InSight(car->position())) {
            if (extra) {
                Drop(s);
                continue;
            }
            Restart(s, false);
        }
        ++live;
    }
    // The first fill places them all at once, as the scene comes up; after
    // that a few a step, each out of sight.
    for (int tries = firstFill ? want * 4 : kSpawnTries; live < want && tries > 0; --tries) {
        auto free = std::find_if(slots_.begin(), slots_.end(), [](const Slot& s) { return !s.live && s.car.get(); });
        if (free != slots_.end() && Restart(*free, firstFill)) ++live;
    }
}

bool TrafficSystem::Restart(Slot& slot, bool firstFill) {
    for (int tries = firstFill ? 1 : kSpawnTries; tries > 0; --tries) {
        int lane = -1;
        float s = 0;
        if (!FindPlace(firstFill, lane, s)) continue;
        Release(slot);
        TrafficCar* car = slot.car.get();
        car->gameObject().SetActive(true);
        car->Place(lanes_, lane, s, car->cruise * 0.8f, rng_);
        slot = {slot.car, -1, 0, 0, 0, true};
        return true;
    }
    return false;
}

bool TrafficSystem::FindPlace(bool firstFill, int& lane, float& s) {
    // Lanes in the ring round the player (all of them before the first look);
    // two times in three its nearer half, so the streets about the player are
    // the busy ones.
    const bool nearer = !nearLanes_.empty() && std::uniform_int_distribution<int>(0, 2)(rng_) > 0;
    const std::vector<int>& open = nearer ? nearLanes_ : ringLanes_.empty() ? lanes_.openLanes() : ringLanes_;
    lane = open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(rng_)];
    const TrafficPiece piece = lanes_.Straight(lane);
    s = std::uniform_real_distribution<float>(4, std::max(4.0f, piece.length() - 4))(rng_);
    const Vec3 p = piece.PointAt(s);
    const float fromCentre = Flat(p - Centre()).Length();
    if (fromCentre > kSpawnFar || (!firstFill && (fromCentre < kSpawnNear || InSight(p)))) return false;
    if (firstFill && fromCentre < kDriveNear) return false;
    auto crowded = [&](Vec3 q) { return Flat(q - p).Length() < kSpawnClear; };
    for (const Slot& o : slots_)
        if (o.live && crowded(o.car.get()->position())) return false;
    for (const Body& o : others_)
        if (crowded(o.position)) return false;
    return true;
}

void TrafficSystem::Drop(Slot& slot) {
    Release(slot);
    slot.live = false;
    if (TrafficCar* car = slot.car.get()) car->gameObject().SetActive(false);
}

void TrafficSystem::Release(Slot& slot) {
    if (slot.held >= 0 && static_cast<size_t>(slot.held) < holder_.size() &&
        holder_[static_cast<size_t>(slot.held)] == static_cast<int>(&slot - slots_.data()))
        holder_[static_cast<size_t>(slot.held)] = -1;
    slot.held = -1;
    if (TrafficCar* car = slot.car.get()) car->waitingAt = -1;
}

void TrafficSystem::Gather() {
    bodies_.clear();
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) continue;
        const TrafficCar* car = slots_[i].car.get();
        bodies_.push_back({car->position(), car->heading(), car->heading() * car->speed(), car->halfWidth,
                           car->halfLength, static_cast<int>(i)});
    }
    // The player's car moves every step: its pose is read now, the rest of
    // the list as last refreshed.
    if (const VehicleController* vc = VehicleController::Current()) {
        for (Body& o : others_)
            if (Flat(o.position - vc->transform().position()).Length() < 15) {
                o.position = vc->transform().position();
                o.heading = Flat(vc->transform().forward()).Normalized();
                if (const Rigidbody* rb = vc->gameObject().GetComponent<Rigidbody>()) o.velocity = rb->velocity();
            }
    }
    bodies_.insert(bodies_.end(), others_.begin(), others_.end());
}

void TrafficSystem::DriveAll(float dt) {
    const Vec3 centre = Centre();
    const bool anyPlayer = VehicleController::Current() != nullptr;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (!s.live) continue;
        TrafficCar* car = s.car.get();
        const float d = Flat(car->position() - centre).Length();
        if (anyPlayer && d < kDriveNear) car->SetDriven(true);
        else if (!anyPlayer || d > kRailFar) car->SetDriven(false);
        const float limit = Limit(i, dt);
        car->Step(lanes_, limit, s.pull > 0 ? kPullOver : 0, dt, rng_);
        s.still = car->speed() < 0.2f ? s.still + dt : 0;
        // A car that holds its junction far longer than a crossing takes is
        // stuck in it (wedged, spinning on the spot): it gives the junction
        // up and counts as knocked out of its lane.
        s.holding = s.held >= 0 ? s.holding + dt : 0;
        if (s.holding > kHoldMax) {
            Release(s);
            s.holding = 0;
            car->Knock();
        }
    }
}

float TrafficSystem::Limit(size_t i, float dt) {
    Slot& s = slots_[i];
    TrafficCar* car = s.car.get();
    if (car->mode() == TrafficCar::Mode::Lost) {
        // Finding its way back it crawls on whatever stands about: the others
        // keep clear of it, so a car knocked into a junction or against the
        // player's never locks them in.
        Release(s);
        return car->cruise;
    }
    HearSirens(i, dt);
    float limit = std::min(car->WayLimit(), GapLimit(i));
    limit = std::min(limit, JunctionLimit(i));
    // Pulling over it rolls on slowly towards the kerb, and stands once there.
    if (s.pull > 0) limit = std::min(limit, car->sideways() < kPullOver - 0.4f ? kPullSpeed : 0.0f);
    return limit;
}

float TrafficSystem::GapLimit(size_t i) const {
    const TrafficCar* car = slots_[i].car.get();
    const Vec3 p = car->position(), f = car->heading(), right = RightOf(f);
    const int crossing = car->onTurn() ? slots_[i].held : -1;
    float limit = car->cruise;
    for (const Body& o : bodies_) {
        if (o.slot == static_cast<int>(i)) continue;
        const Vec3 rel = Flat(o.position - p);
        const float ahead = Dot(rel, f);
        if (ahead <= 0 || ahead > kLook) continue;
        if (std::fabs(Dot(rel, right)) > car->halfWidth + o.halfWidth + kSideRoom) continue;
        // A car waiting to come into the junction this one is crossing waits for it, not the other way round.
        if (crossing >= 0 && o.slot >= 0) {
            const TrafficCar* other = slots_[static_cast<size_t>(o.slot)].car.get();
            if (other->waitingAt == crossing && !other->onTurn()) continue;
        }
        const float gap = ahead - car->halfLength - o.halfLength - kGap;
        // Following a car that moves: its speed plus what the gap allows.
        const float along = std::max(0.0f, Dot(o.velocity, f));
        limit = std::min(limit, StopWithin(gap) + (gap > 0 ? along * 0.8f : 0));
    }
    return limit;
}

float TrafficSystem::JunctionLimit(size_t i) {
    Slot& s = slots_[i];
    TrafficCar* car = s.car.get();
    const int j = car->junction(lanes_);
    if (j < 0 || static_cast<size_t>(j) >= holder_.size()) return 0;
    if (s.held >= 0 && s.held != j) Release(s);
    if (car->onTurn()) {
        // A car pushed into the junction holds it as if it had asked.
        if (holder_[static_cast<size_t>(j)] < 0) holder_[static_cast<size_t>(j)] = static_cast<int>(i);
        s.held = j;
        car->waitingAt = -1;
        return car->cruise;
    }
    if (s.held == j) return car->cruise;
    const float d = car->toJunction();
    const float reach = std::max(8.0f, car->speed() * car->speed() / (2 * kPlanBrake) + 3) + car->halfLength +
                        kStopBack;
    if (d > reach || !FirstInLine(i)) return car->cruise;
    // Pulled over for a siren it still goes on when the junction lets it:
    // stood at the stop line it cannot get aside, and the siren's vehicle
    // would wait behind it for ever.
    if (MayEnter(i, j)) {
        holder_[static_cast<size_t>(j)] = static_cast<int>(i);
        s.held = j;
        car->waitingAt = -1;
        return car->cruise;
    }
    if (car->waitingAt != j) {
        car->waitingAt = j;
        car->waitingSince = Time::fixedTime;
    }
    // Its way on stays full: it takes another that has room.
    if (Time::fixedTime - car->waitingSince > kRerouteAfter && !RoomAfter(i)) Reroute(i);
    // Its nose a few metres short of the junction: a truck turning wide
    // sweeps the corners of the box.
    return StopWithin(d - car->halfLength - kStopBack);
}

// Only the first car of a lane asks for the junction; the ones behind it
// follow it by their gap.
bool TrafficSystem::FirstInLine(size_t i) const {
    const TrafficCar* car = slots_[i].car.get();
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (k == i || !slots_[k].live) continue;
        const TrafficCar* other = slots_[k].car.get();
        if (other->lane() == car->lane() && !other->onTurn() && other->toJunction() < car->toJunction()) return false;
    }
    return true;
}

bool TrafficSystem::MayEnter(size_t i, int j) const {
    const int held = holder_[static_cast<size_t>(j)];
    if (held >= 0 && static_cast<size_t>(held) != i && slots_[static_cast<size_t>(held)].live) return false;
    if (OthersAt(j)) return false;
    // Nothing of the traffic left standing in the junction (a car knocked there).
    const Vec3 node = Flat(lanes_.node(j));
    for (const Body& o : bodies_)
        if (o.slot >= 0 && static_cast<size_t>(o.slot) != i && Flat(o.position - node).Length() < halfJunction_)
            return false;
    const TrafficCar* car = slots_[i].car.get();
    if (!RoomAfter(i)) return false;
    const Vec3 fromRight = -RightOf(car->heading());
    const double waited = car->waitingAt == j ? Time::fixedTime - car->waitingSince : 0;
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (k == i || !slots_[k].live) continue;
        const TrafficCar* other = slots_[k].car.get();
        if (other->waitingAt != j || Dot(other->heading(), fromRight) < 0.7f) continue;
        // Past its patience the one that has waited longest goes, so a
        // junction full on every side never locks.
        const double theirs = Time::fixedTime - other->waitingSince;
        if (waited < kRightPatience || waited < theirs) return false;
    }
    return true;
}

// Room on the lane it turns into: a car never stops in a junction behind a
// queue, so the queues of a block never lock each other in.
bool TrafficSystem::RoomAfter(size_t i, int next) const {
    const TrafficCar* car = slots_[i].car.get();
    if (next == -2) next = car->nextLane();
    if (next < 0) return false;
    for (size_t k = 0; k < slots_.size(); ++k) {
        if (k == i || !slots_[k].live) continue;
        const TrafficCar* other = slots_[k].car.get();
        if (other->lane() != next || other->onTurn()) continue;
        if (other->alongLane() < other->halfLength + 2 * car->halfLength + kGap) return false;
    }
    return true;
}

void TrafficSystem::Reroute(size_t i) {
    TrafficCar* car = slots_[i].car.get();
    for (int exit : lanes_.Exits(car->lane()))
        if (exit != car->nextLane() && RoomAfter(i, exit)) {
            car->TakeExit(lanes_, exit);
            return;
        }
}

// The player's car (or any vehicle not of the traffic) in the junction or coming into it.
bool TrafficSystem::OthersAt(int j) const {
    const Vec3 node = Flat(lanes_.node(j));
    for (const Body& o : bodies_) {
        if (o.slot >= 0) continue;
        const Vec3 rel = node - Flat(o.position);
        const float d = rel.Length();
        if (d < kPlayerBox) return true;
        // Coming on, and there within a few seconds.
        const float closing = d > 0 ? Dot(Flat(o.velocity), rel) / d : 0;
        if (d < kPlayerComing && closing > 1 && d / closing < kPlayerWithin) return true;
    }
    return false;
}

void TrafficSystem::HearSirens(size_t i, float dt) {
    Slot& s = slots_[i];
    s.pull = std::max(0.0f, s.pull - dt);
    const TrafficCar* car = s.car.get();
    const Vec3 p = car->position(), f = car->heading();
    for (size_t k = 0; k + 1 < sirens_.size(); k += 2) {
        const Vec3 rel = Flat(sirens_[k] - p);
        const float behind = -Dot(rel, f);
        // Only a siren coming the same way: one crossing or oncoming passes anyway.
        if (behind > 0 && behind < kSirenBehind && std::fabs(Dot(rel, RightOf(f))) < kSirenSide &&
            Dot(sirens_[k + 1], f) > 0.5f)
            s.pull = kPullFor;
    }
}

}  // namespace ct
