#pragma once
// Someone on the pavement: walks corner to corner of the crowd's walk
// network on its agent, steps back or runs when a car comes at them, and a
// car that hits them knocks them over: they fall away from it, lie a
// moment, get up and walk on. Nothing about them counts for the player
// (no collider, no score).
#include <cstdint>
#include <random>

#include "gameplay/pedestrians/CarDanger.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Schema.h"

namespace ct {

class FigurePose;
class NavMeshAgent;
class PedestrianCrowd;

class Pedestrian : public Behaviour {
public:
    static void Describe(Schema<Pedestrian>& s);

    enum class State { Walking, Dodging, Falling, Lying, Rising };

    float walkSpeed = 1.3f;  // m/s
    float runSpeed = 4.2f;
    float fallSeconds = 0.45f;
    float lieSeconds = 2.5f;
    float riseSeconds = 0.9f;

    // Starts walking from corner `from` towards corner `to` of the crowd's
    // network, standing at `at`.
    void Begin(PedestrianCrowd& crowd, int from, int to, Vec3 at, uint32_t seed);
    // A car going `carVelocity` hits them.
    void KnockOver(Vec3 carVelocity);

    State state() const { return state_; }
    bool down() const { return state_ == State::Falling || state_ == State::Lying || state_ == State::Rising; }
    int heading() const { return to_; }

    void Awake() override;
    void Update() override;

private:
    void Walk();
    void LookOut();
    void Dodge(const CarDanger::Verdict& v);
    void Fall(float dt);
    void Lean(float degrees);
    void HeadOn();

    Ref<NavMeshAgent> agent_;
    Ref<FigurePose> figure_;
    Ref<PedestrianCrowd> crowd_;
    State state_ = State::Walking;
    int from_ = -1, to_ = -1;
    float timer_ = 0;
    float scanIn_ = 0;
    float calmFor_ = 0;
    bool carNear_ = false;
    float yaw_ = 0;
    Vec3 push_{};
    std::mt19937 rng_;
};

}  // namespace ct
