#pragma once
// One car of the city's traffic. It follows its lane and the turns at the
// junctions by distance along the way; the traffic system tells it how fast
// it may go (the car ahead, a junction to wait at, a siren behind) and
// whether the player is near.
//
// Far from the player the car rides its lane as a kinematic body (cheap,
// exact). Near the player it is a real car: the simple car mover's wheels
// drive it along the same line, so it can be bumped and pushed. Knocked
// off its line it steers back; one that cannot (turned over, wedged) says
// so, and the system takes it away once no camera sees it.
#include <random>

#include "gameplay/traffic/TrafficLanes.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class EngineSound;

class Rigidbody;
class SimpleCarMover;

class TrafficCar : public Component {
public:
    static void Describe(Schema<TrafficCar>& s);

    float halfWidth = 0.95f;
    float halfLength = 2.3f;
    float rideHeight = 0.0f;  // the object's height above the road when it stands on its wheels
    float cruise = 11;        // m/s on a straight

    enum class Mode { Rail, Driven, Lost };

    // Starts the car on `lane`, `s` metres in, at `speed`.
    void Place(const TrafficLanes& lanes, int lane, float s, float speed, std::mt19937& rng);
    // One physics step at no more than `limit` m/s, `aside` metres right of the line.
    void Step(const TrafficLanes& lanes, float limit, float aside, float dt, std::mt19937& rng);
    // Another way on at the junction ahead (one of lanes.Exits(lane())).
    void TakeExit(const TrafficLanes& lanes, int next);
    // Out of the running: a real car finds its way back as if knocked off its lane.
    void Knock();
    // Rail far from the player, a real car near; refused while lost.
    void SetDriven(bool driven);

    Mode mode() const { return mode_; }
    int lane() const { return lane_; }
    int nextLane() const { return next_; }                 // the lane it takes at the junction ahead, -1 for none
    float alongLane() const { return onTurn_ ? -1 : s_; }  // metres in from the lane's start
    bool onTurn() const { return onTurn_; }
    // The junction the car is crossing (on a turn) or heading for.
    int junction(const TrafficLanes& lanes) const;
    float toJunction() const;  // metres to the end of the lane; 0 on a turn
    float speed() const { return speed_; }
    float lostFor() const { return lostFor_; }
    // Past saving: off its line for long, or on its side.
    bool wrecked() const;
    Vec3 position() const;
    Vec3 heading() const;    // along the way it drives, horizontal
    float sideways() const;  // metres right of its line where it stands
    // The speed the way ahead allows: lower into a sharp turn.
    float WayLimit() const;

    // Junction bookkeeping, kept by the traffic system.
    int waitingAt = -1;
    double waitingSince = 0;

private:
    void Enter(const TrafficLanes& lanes, std::mt19937& rng);
    void Advance(const TrafficLanes& lanes, float ds, std::mt19937& rng);
    void Ride(float aside);
    void Steer(float limit, float aside, float dt);
    void CheckLine(float dt);
    Rigidbody* body() const;
    SimpleCarMover* mover() const;
    Vec3 LinePoint(float s, float aside) const;
    // The engine's note from how the car is going (a car on its lane has no
    // vehicle controller for the sound to read).
    void Sound(float dt);

    Mode mode_ = Mode::Rail;
    int lane_ = -1, next_ = -1;
    bool onTurn_ = false;
    float s_ = 0, speed_ = 0;
    float lostFor_ = 0;
    float aside_ = 0;          // eased towards what the system asks
    float heard_ = 0;          // the speed the engine's note last followed, m/s
    Ref<EngineSound> engine_;  // found once: the note is fed every frame
    bool engineLooked_ = false;
    TrafficPiece piece_, ahead_;
};

}  // namespace ct
