#include "gameplay/pedestrians/Pedestrian.h"

#include <algorithm>
#include <cmath>

#include "gameplay/pedestrians/FigurePose.h"
#include "gameplay/pedestrians/PedestrianCrowd.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/packages/navigation/NavMeshAgent.h"
#include "platform/physics/WalkGrid.h"

namespace ct {

namespace {

// A corner counts as reached this close, and the next one is chosen.
constexpr float kCornerReach = 1.0f;
// Cars are looked over this often, and every frame while one is this near.
constexpr float kScanInterval = 0.25f;
constexpr float kNearCar = 30.0f;
// How far a walker steps out of a car's path, and how long the road must
// stay clear before they go on.
constexpr float kDodgeStep = 3.0f;
constexpr float kCalmSeconds = 0.6f;
// How far a hit throws them, at most.
constexpr float kMaxThrow = 2.5f;

float Ease(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }

}  // namespace

void Pedestrian::Describe(Schema<Pedestrian>& s) {
    s.field("walkSpeed", &Pedestrian::walkSpeed)
        .field("runSpeed", &Pedestrian::runSpeed)
        .field("fallSeconds", &Pedestrian::fallSeconds)
        .field("lieSeconds", &Pedestrian::lieSeconds)
        .field("riseSeconds", &Pedestrian::riseSeconds);
}

void Pedestrian::Awake() {
    agent_ = gameObject().GetComponent<NavMeshAgent>();
    figure_ = gameObject().GetComponent<FigurePose>();
}

void Pedestrian::Begin(PedestrianCrowd& crowd, int from, int to, Vec3 at, uint32_t seed) {
    if (!agent_ || !figure_) Awake();
    crowd_ = Ref<PedestrianCrowd>(&crowd);
    from_ = from;
    to_ = to;
    rng_.seed(seed);
    state_ = State::Walking;
    timer_ = 0;
    scanIn_ = std::uniform_real_distribution<float>(0, kScanInterval)(rng_);
    carNear_ = false;
    const Vec3 goal = crowd.network().Corner(to);
    const Vec3 dir = Flat(goal - at);
    yaw_ = dir.SqrLength() > 1e-4f ? std::atan2(dir.x, dir.z) * kRad2Deg : 0;
    transform().SetPositionAndRotation(at, Quat::Euler(0, yaw_, 0));
    if (figure_) figure_->frozen = false;
    if (NavMeshAgent* a = agent_.get()) {
        a->speed = walkSpeed;
        a->updateRotation = true;
        a->SetStopped(false);
        a->ResetPath();
        a->SetDestination(goal);
    }
}

void Pedestrian::HeadOn() {
    NavMeshAgent* a = agent_.get();
    PedestrianCrowd* c = crowd_.get();
    if (!a || !c) return;
    a->speed = walkSpeed;
    // A fresh plan: the agent keeps a plan younger than a quarter second,
    // which would leave the walker heading for the corner it is already at.
    a->ResetPath();
    a->SetDestination(c->network().Corner(to_));
}

void Pedestrian::Update() {
    const float dt = Time::deltaTime;
    if (dt <= 0 || !crowd_) return;
    if (down()) return Fall(dt);
    LookOut();
    if (state_ == State::Walking) Walk();
}

void Pedestrian::Walk() {
    NavMeshAgent* a = agent_.get();
    PedestrianCrowd* c = crowd_.get();
    if (!a) return;
    const Vec3 goal = c->network().Corner(to_);
    // At the corner, or as near as the way there goes.
    const bool there = Flat(goal - transform().position()).Length() <= kCornerReach;
    if (!there && a->hasPath() && a->remainingDistance() > kCornerReach) return;
    int next = c->network().Next(from_, to_, rng_);
    if (next < 0) next = from_;
    if (next < 0) return;
    from_ = to_;
    to_ = next;
    HeadOn();
}

void Pedestrian::LookOut() {
    scanIn_ -= Time::deltaTime;
    if (!carNear_ && scanIn_ > 0) return;
    if (scanIn_ <= 0) scanIn_ += kScanInterval;
    const Vec3 at = transform().position();
    CarDanger::Verdict worst;
    bool near = false;
    for (const MovingCar& car : crowd_->Cars()) {
        const Vec3 d = Flat(car.position - at);
        if (d.SqrLength() > kNearCar * kNearCar) continue;
        near = true;
        const CarDanger::Verdict v = CarDanger::Assess(car, at);
        if (v.kind == CarDanger::Kind::Hit) {
            KnockOver(car.velocity);
            return;
        }
        if (v.kind == CarDanger::Kind::Threat && (worst.kind == CarDanger::Kind::None || v.seconds < worst.seconds))
            worst = v;
    }
    carNear_ = near;
    if (worst.kind == CarDanger::Kind::Threat) {
        calmFor_ = 0;
        Dodge(worst);
    } else if (state_ == State::Dodging) {
        calmFor_ += kScanInterval;
        if (calmFor_ >= kCalmSeconds || !near) {
            state_ = State::Walking;
            HeadOn();
        }
    }
}

void Pedestrian::Dodge(const CarDanger::Verdict& v) {
    NavMeshAgent* a = agent_.get();
    if (!a) return;
    const bool wasDodging = state_ == State::Dodging;
    state_ = State::Dodging;
    // A slow car or one still a way off: a few brisk steps back; a fast
    // one close by: run.
    const bool run = v.speed > 8 || v.seconds < 1.2f;
    a->speed = run ? runSpeed : walkSpeed * 1.5f;
    if (wasDodging && a->hasPath() && a->remainingDistance() > 0.5f) return;
    auto grid = WalkGrid::Shared(transform().position().y, a->height, a->radius);
    const Vec3 at = transform().position();
    Vec3 target = at + v.away * kDodgeStep;
    if (!grid->LineWalkable(at, target)) target = at - v.away * kDodgeStep;
    a->ResetPath();
    a->SetDestination(grid->NearestWalkable(target, 2));
}

void Pedestrian::KnockOver(Vec3 carVelocity) {
    if (down()) return;
    push_ = Flat(carVelocity);
    const float speed = push_.Length();
    const Vec3 dir = speed > 1e-3f ? push_ / speed : -transform().forward();
    // Facing the car, thrown back along its way.
    yaw_ = std::atan2(-dir.x, -dir.z) * kRad2Deg;
    push_ = dir * std::min(kMaxThrow, 0.6f + speed * 0.12f);
    state_ = State::Falling;
    timer_ = 0;
    if (NavMeshAgent* a = agent_.get()) {
        a->ResetPath();
        a->SetStopped(true);
        a->updateRotation = false;
    }
    if (figure_) figure_->frozen = true;
}

void Pedestrian::Fall(float dt) {
    timer_ += dt;
    switch (state_) {
        case State::Falling: {
            const float before = Ease((timer_ - dt) / fallSeconds), now = Ease(timer_ / fallSeconds);
            Vec3 next = transform().position() + push_ * (now - before);
            if (NavMeshAgent* a = agent_.get()) {
                auto grid = WalkGrid::Shared(next.y, a->height, a->radius);
                if (!grid->Walkable(next)) next = transform().position();
            }
            transform().SetPosition(next);
            Lean(-90 * now);
            if (timer_ >= fallSeconds) {
                state_ = State::Lying;
                timer_ = 0;
            }
            break;
        }
        case State::Lying:
            if (timer_ >= lieSeconds) {
                state_ = State::Rising;
                timer_ = 0;
            }
            break;
        case State::Rising:
            Lean(-90 * (1 - Ease(timer_ / riseSeconds)));
            if (timer_ >= riseSeconds) {
                state_ = State::Walking;
                Lean(0);
                if (figure_) figure_->frozen = false;
                if (NavMeshAgent* a = agent_.get()) {
                    a->SetStopped(false);
                    a->updateRotation = true;
                }
                HeadOn();
            }
            break;
        default: break;
    }
}

void Pedestrian::Lean(float degrees) {
    // The pivot is at the feet: leaning back lays the figure on the ground.
    transform().SetRotation(Quat::Euler(0, yaw_, 0) * Quat::AngleAxis(degrees, Vec3::Right()));
}

}  // namespace ct
