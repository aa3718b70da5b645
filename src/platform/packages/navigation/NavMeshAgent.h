#pragma once
// A walker that finds its way: it heads for `destination` over a coarse
// walkability grid built from the static colliders at its height (a street
// between two blocks is open, a block is closed), slides along what it
// meets, turns towards where it goes and stops `stoppingDistance` short.
// It moves its object's transform every frame; results depend only on the
// scene and the frame times, never on timing or memory layout.
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

class NavMeshAgent : public Behaviour {
public:
    static void Describe(Schema<NavMeshAgent>& s);

    float speed = 3.5f;          // m/s
    float angularSpeed = 240;    // degrees per second
    float acceleration = 8;      // m/s^2
    float stoppingDistance = 0;  // m
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;
    bool autoBraking = true;
    bool isStopped = false;

    // Sets the goal and plans a path at once. False when there is no way
    // there: the agent then heads for the reachable spot nearest to it.
    // Called every frame with a moving target, it replans only when the
    // target has moved on or the city changed.
    bool SetDestination(Vec3 target);
    Vec3 destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    // Along the path; 0 with no path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; }
    Vec3 desiredVelocity() const { return desired_; }
    const std::vector<Vec3>& path() const { return corners_; }  // corners ahead, last = destination
    void ResetPath();
    // Jumps there (on an open spot); the path is dropped.
    bool Warp(Vec3 position);
    void SetStopped(bool stopped) { isStopped = stopped; }

    void OnEnable() override;
    void Update() override;

private:
    bool Plan();
    void Steer(float dt);
    Vec3 destination_{};
    std::vector<Vec3> corners_;
    bool hasPath_ = false;
    Vec3 velocity_{};
    Vec3 desired_{};
    Vec3 plannedFor_{};
    uint64_t plannedEpoch_ = 0;
    double plannedAt_ = -1;
    bool reachable_ = false;
};

}  // namespace ct
