/*
 * Walks an object along corners found on a shared walkability grid. SetDestination either moves
 * the end of the present plan, keeps the plan for a moment or searches again through Plan, which
 * also records the goal, static epoch and time that later decisions compare against. Each Update
 * replans if the static world has changed, then Steer drops passed corners, eases the velocity
 * towards the wanted one, moves the transform and turns it. Distances ignore height.
 */
#include "platform/packages/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WalkGrid.h"

namespace ct {

void NavMeshAgent::Describe(Schema<NavMeshAgent>& s) {
    s.field("speed", &NavMeshAgent::speed)
        .field("angularSpeed", &NavMeshAgent::angularSpeed)
        .field("acceleration", &NavMeshAgent::acceleration)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("radius", &NavMeshAgent::radius)
        .field("height", &NavMeshAgent::height)
        .field("updateRotation", &NavMeshAgent::updateRotation)
        .field("autoBraking", &NavMeshAgent::autoBraking)
        .field("isStopped", &NavMeshAgent::isStopped)
        .method("ResetPath", &NavMeshAgent::ResetPath)
        .method("SetStopped", &NavMeshAgent::SetStopped);
}

namespace {

// A target that moved less than this since the last plan keeps the plan,
// with only its end moved.
constexpr float kReplanDistance = 1.5f;
// And a chase replans at most this often (game seconds).
constexpr double kReplanInterval = 0.25;

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
// Height is left out, so a corner above or below the agent still counts as reached.
float FlatDistance(Vec3 a, Vec3 b) { return Flat(b - a).Length(); }

std::shared_ptr<const WalkGrid> GridFor(const NavMeshAgent& a) {
    return WalkGrid::Shared(a.transform().position().y, a.height, a.radius);
}

}  // namespace

// Only the motion is cleared; a path set earlier is kept and followed from a standstill.
void NavMeshAgent::OnEnable() { velocity_ = desired_ = {}; }

bool NavMeshAgent::Plan() {
    auto grid = GridFor(*this);
    reachable_ = grid->FindPath(transform().position(), destination_, corners_);
    // Follows the corners and not reachable_: an unreachable goal can still yield a path to walk.
    hasPath_ = !corners_.empty();
    plannedFor_ = destination_;
    plannedEpoch_ = PhysicsWorld::Get().staticEpoch();
    plannedAt_ = Time::time;
    return reachable_;
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    destination_ = target;
    if (hasPath_ && FlatDistance(plannedFor_, target) < kReplanDistance &&
        plannedEpoch_ == PhysicsWorld::Get().staticEpoch()) {
        // Same plan, the end follows the target while it stays in view of
        // the last corner.
        Vec3 from = corners_.size() >= 2 ? corners_[corners_.size() - 2] : transform().position();
        if (GridFor(*this)->LineWalkable(from, target)) {
            corners_.back() = target;
            return reachable_;
        }
    }
    // The first test covers a clock that now reads earlier than the plan's time; without it the
    // difference would be negative and hold searches back until the clock caught up.
    if (hasPath_ && Time::time >= plannedAt_ && Time::time - plannedAt_ < kReplanInterval) {
        // Too soon to search again: keep going the planned way.
        return reachable_;
    }
    return Plan();
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    float d = 0;
    Vec3 at = transform().position();
    for (Vec3 c : corners_) {
        d += FlatDistance(at, c);
        at = c;
    }
    return d;
}

// The velocity is left alone, so a moving agent slows down at its acceleration over the next
// frames. Warp clears it as well and stops dead.
void NavMeshAgent::ResetPath() {
    corners_.clear();
    hasPath_ = false;
}

bool NavMeshAgent::Warp(Vec3 position) {
    Vec3 open = GridFor(*this)->NearestWalkable(position, 10);
    transform().SetPosition(open);
    ResetPath();
    velocity_ = desired_ = {};
    return true;
}

void NavMeshAgent::Update() {
    const float dt = Time::deltaTime;
    // A paused frame moves nothing, and Steer relies on a positive dt when it divides by it.
    if (dt <= 0) return;
    // The interval also applies here, so a static world that changes every frame does not cause a
    // search every frame.
    if (hasPath_ && plannedEpoch_ != PhysicsWorld::Get().staticEpoch() && Time::time - plannedAt_ >= kReplanInterval)
        Plan();
    Steer(dt);
}

void NavMeshAgent::Steer(float dt) {
    Vec3 pos = transform().position();
    // Corners passed this frame drop off the front.
    const float reach = std::max(0.1f, speed * dt);
    while (corners_.size() > 1 && FlatDistance(pos, corners_.front()) <= reach) corners_.erase(corners_.begin());

    desired_ = {};
    if (hasPath_ && !isStopped && !corners_.empty()) {
        const float remaining = remainingDistance();
        // The floor of 0.01 keeps an agent with stoppingDistance 0 from chasing the last fraction
        // of a centimetre.
        if (remaining > std::max(stoppingDistance, 0.01f)) {
            Vec3 dir = Flat(corners_.front() - pos).Normalized();
            float want = speed;
            // The speed from which the agent can still stop in the distance left, v = sqrt(2ad).
            // At acceleration 8 and 0.25 m to go that is 2 m/s; at 1 m it is 4, so the default
            // speed of 3.5 still rules. The check above keeps the root's argument positive.
            if (autoBraking && corners_.size() == 1)
                want = std::min(want, std::sqrt(2 * std::max(0.1f, acceleration) * (remaining - stoppingDistance)));
            desired_ = dir * want;
        }
    }
    // Speed changes at `acceleration`, direction at once (as walkers do).
    const Vec3 change = desired_ - velocity_;
    // At acceleration 8 and a 0.02 s frame the velocity changes by at most 0.16 m/s. A smaller gap
    // is closed exactly, which prevents overshoot.
    const float maxChange = std::max(0.1f, acceleration) * dt;
    velocity_ = change.Length() <= maxChange ? desired_ : velocity_ + change.Normalized() * maxChange;
    if (isStopped && velocity_.SqrLength() < 1e-4f) velocity_ = {};

    Vec3 step = velocity_ * dt;
    if (step.SqrLength() > 0) {
        auto grid = GridFor(*this);
        Vec3 next = pos + step;
        if (!grid->Walkable(next)) {
            // Slide along the wall: keep whichever part of the step is open.
            Vec3 alongX{pos.x + step.x, pos.y, pos.z}, alongZ{pos.x, pos.y, pos.z + step.z};
            bool x = grid->Walkable(alongX), z = grid->Walkable(alongZ);
            // With both directions open the larger part of the step wins; with neither open the
            // agent stays put.
            if (x && (!z || std::fabs(step.x) >= std::fabs(step.z))) next = alongX;
            else if (z) next = alongZ;
            else next = pos;
            Vec3 moved = next - pos;
            // The velocity becomes what was really moved, so speed pushed into a wall does not
            // build up.
            velocity_ = moved / dt;
        }
        transform().SetPosition(next);
    }
    if (updateRotation && Flat(velocity_).SqrLength() > 0.01f) {
        Vec3 f = transform().forward();
        float current = std::atan2(f.x, f.z) * kRad2Deg;
        float wanted = std::atan2(velocity_.x, velocity_.z) * kRad2Deg;
        // Wraps the difference into -180..180 so the turn takes the short way. From 170 to -170:
        // -340 + 540 = 200, less 180 is 20 degrees, not -340.
        float delta = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
        float turn = std::clamp(delta, -angularSpeed * dt, angularSpeed * dt);
        transform().SetRotation(Quat::Euler(0, current + turn, 0));
    }
}

}  // namespace ct
