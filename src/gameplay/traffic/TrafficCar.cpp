/*
 * Moves a car along a lane piece, then a turn piece, then the next lane, with s_ as the distance
 * along the current piece. Place must come first, since it sets the piece and the exit that Step
 * relies on. On the rail, Step integrates the speed and poses the body from s_; otherwise it reads
 * s_ back from where the body stands, checks whether the car is lost, and steers. The turn ahead
 * is kept ready in ahead_, so look-ahead and speed limits can see past the junction.
 */
#include "gameplay/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>

#include "gameplay/sound/EngineSound.h"
#include "platform/core/GameObject.h"
#include "platform/packages/vehicle/SimpleCarMover.h"
#include "platform/physics/Rigidbody.h"

namespace ct {

namespace {

constexpr float kAccel = 2.5f;       // m/s^2 pulling away on the rail
constexpr float kBrake = 7.0f;       // m/s^2, the hardest it brakes
constexpr float kAsideRate = 1.5f;   // m/s sideways, pulling over
// Losing the line takes 3 m, finding it again needs 1 m; the gap keeps a car near one threshold
// from flipping between the modes.
constexpr float kLostOff = 3.0f;     // m off the line: knocked off it
constexpr float kLostTurned = 1.1f;  // radians off the line's way
constexpr float kBackOn = 1.0f;      // m: back on the line
// What a town car tops out at, for where its engine note sits in its gears.
constexpr float kTopSpeedKmh = 150;
constexpr float kBackOnTurned = 0.4f;
constexpr float kRailOff = 0.8f;     // m: close enough to take up the rail again
constexpr float kLostSpeed = 3.0f;   // m/s while finding the way back
constexpr float kWreckedAfter = 12;  // s lost

Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
Vec3 RightOf(Vec3 d) { return {d.z, 0, -d.x}; }
// Positive when d points to the right of f, negative to the left, in radians; only the horizontal
// parts count.
float SignedAngle(Vec3 f, Vec3 d) { return std::atan2(Dot(d, RightOf(f)), Dot(d, f)); }

}  // namespace

void TrafficCar::Describe(Schema<TrafficCar>& s) {
    s.field("halfWidth", &TrafficCar::halfWidth)
        .field("halfLength", &TrafficCar::halfLength)
        .field("rideHeight", &TrafficCar::rideHeight)
        .field("cruise", &TrafficCar::cruise);
}

Rigidbody* TrafficCar::body() const { return gameObject().GetComponent<Rigidbody>(); }
SimpleCarMover* TrafficCar::mover() const { return gameObject().GetComponent<SimpleCarMover>(); }

// Resets the whole ride. The piece is set before s is clamped to its length, and Enter then draws
// the exit at the far end.
void TrafficCar::Place(const TrafficLanes& lanes, int lane, float s, float speed, std::mt19937& rng) {
    lane_ = lane;
    onTurn_ = false;
    piece_ = lanes.Straight(lane);
    s_ = Clamp(s, 0, piece_.length());
    speed_ = speed;
    aside_ = 0;
    lostFor_ = 0;
    waitingAt = -1;
    mode_ = Mode::Rail;
    Enter(lanes, rng);
    if (Rigidbody* rb = body()) rb->SetKinematic(true);
    if (SimpleCarMover* m = mover()) m->SetEnabled(false);
    // Placed, not moved: a kinematic move from where it was last would sweep the city.
    const Vec3 p = LinePoint(s_, 0);
    transform().SetPositionAndRotation({p.x, rideHeight, p.z}, Quat::LookRotation(piece_.TangentAt(s_)));
}

// A new lane: pick the way on at its far junction.
void TrafficCar::Enter(const TrafficLanes& lanes, std::mt19937& rng) {
    const std::vector<int> exits = lanes.Exits(lane_);
    if (exits.empty()) {
        next_ = -1;
        return;
    }
    // The empty case has returned above; size() - 1 on an empty list would wrap round to a huge
    // index.
    next_ = exits[std::uniform_int_distribution<size_t>(0, exits.size() - 1)(rng)];
    ahead_ = lanes.Turn(lane_, next_);
}

void TrafficCar::TakeExit(const TrafficLanes& lanes, int next) {
    // Refused on a turn, where next_ is already the lane being turned into: changing it would make
    // the car jump to another lane when the turn ends.
    if (onTurn_ || !lanes.Has(next)) return;
    next_ = next;
    ahead_ = lanes.Turn(lane_, next_);
}

// Carries the distance left over into the next piece: 49.8 m along a 50 m lane, a step of 0.5 m
// ends 0.3 m into the turn. It loops because one step may cross more than one short piece.
void TrafficCar::Advance(const TrafficLanes& lanes, float ds, std::mt19937& rng) {
    s_ += ds;
    while (s_ > piece_.length()) {
        // No way on: the car is held at the lane's end.
        if (!onTurn_ && next_ < 0) {
            s_ = piece_.length();
            return;
        }
        s_ -= piece_.length();
        if (!onTurn_) {
            onTurn_ = true;
            piece_ = ahead_;
        } else {
            onTurn_ = false;
            lane_ = next_;
            piece_ = lanes.Straight(lane_);
            Enter(lanes, rng);
        }
    }
}

// A distance past the lane's end runs on into the chosen turn. Past the end of a turn, or with no
// exit, the piece's own straight extension is used.
Vec3 TrafficCar::LinePoint(float s, float aside) const {
    Vec3 p, t;
    if (s > piece_.length() && !onTurn_ && next_ >= 0) {
        p = ahead_.PointAt(s - piece_.length());
        t = ahead_.TangentAt(s - piece_.length());
    } else {
        p = piece_.PointAt(s);
        t = piece_.TangentAt(s);
    }
    return p + RightOf(t) * aside;
}

int TrafficCar::junction(const TrafficLanes& lanes) const { return lanes.Has(lane_) ? lanes.lane(lane_).to : -1; }

float TrafficCar::toJunction() const { return onTurn_ ? 0 : std::max(0.0f, piece_.length() - s_); }

float TrafficCar::WayLimit() const {
    // Slow enough for the sharpest bend coming up: a right turn is tighter than a left.
    const float bend = onTurn_ ? piece_.bend() : (next_ >= 0 ? ahead_.bend() : 0);
    const float length = onTurn_ ? piece_.length() : (next_ >= 0 ? ahead_.length() : 1);
    // Length over bend is the mean radius of the turn. A quarter turn 8 m long gives 8 / 1.57 *
    // 0.9, about 4.6 m/s; below 0.2 radians the bend is ignored.
    const float turnSpeed = bend < 0.2f ? cruise : Clamp(length / bend * 0.9f, 3.5f, cruise);
    if (onTurn_) return turnSpeed;
    const float d = toJunction();
    // The speed from which braking at 3 m/s^2 still reaches the turn speed at the junction: 10 m
    // before that 4.6 m/s turn, sqrt(21 + 60) = 9 m/s.
    return std::min(cruise, std::sqrt(turnSpeed * turnSpeed + 2 * 3.0f * d));
}

Vec3 TrafficCar::position() const { return transform().position(); }

Vec3 TrafficCar::heading() const {
    if (mode_ == Mode::Rail) return piece_.TangentAt(s_);
    return Flat(transform().forward()).Normalized();
}

float TrafficCar::sideways() const {
    const Vec3 t = piece_.TangentAt(s_);
    return Dot(Flat(position() - piece_.PointAt(s_)), RightOf(t));
}

bool TrafficCar::wrecked() const {
    return mode_ == Mode::Lost && (lostFor_ > kWreckedAfter || transform().up().y < 0.3f);
}

void TrafficCar::Knock() {
    // A car on the rail ignores this, and one already lost keeps its running count.
    if (mode_ != Mode::Driven) return;
    mode_ = Mode::Lost;
    lostFor_ = 0;
}

void TrafficCar::SetDriven(bool driven) {
    Rigidbody* rb = body();
    SimpleCarMover* m = mover();
    if (!rb || !m) return;
    if (driven && mode_ == Mode::Rail) {
        rb->SetKinematic(false);
        // Hands the rail speed over to the body, so the car does not start from rest.
        rb->SetVelocity(piece_.TangentAt(s_) * speed_);
        m->SetEnabled(true);
        mode_ = Mode::Driven;
    } else if (!driven && mode_ == Mode::Driven) {
        const Vec3 p = position();
        // Too far from its line to snap back without a visible jump; it stays a real car until a
        // later call finds it closer.
        if (Flat(p - LinePoint(s_, aside_)).Length() > kRailOff) return;
        m->SetEnabled(false);
        rb->SetKinematic(true);
        mode_ = Mode::Rail;
        Ride(aside_);
    }
}

void TrafficCar::Sound(float dt) {
    if (!engineLooked_) {
        engine_ = gameObject().GetComponent<EngineSound>();
        engineLooked_ = true;
    }
    EngineSound* engine = engine_.get();
    if (!engine || !(dt > 0)) return;
    const Rigidbody* rb = mode_ == Mode::Rail ? nullptr : body();
    // On the rail speed_ is the truth; a real car is heard by how fast its body moves. The
    // throttle counts as pulled above a gain of 0.2 m/s per second.
    const float v = rb ? rb->velocity().Length() : speed_;
    // Pulling while it gains speed, lifting off while it keeps or loses it.
    const float throttle = v > heard_ + 0.2f * dt ? 1.0f : v > 0.5f ? 0.25f : 0.0f;
    heard_ = v;
    engine->Drive(v * 3.6f, kTopSpeedKmh, throttle, 0);
}

void TrafficCar::Step(const TrafficLanes& lanes, float limit, float aside, float dt, std::mt19937& rng) {
    aside_ += Clamp(aside - aside_, -kAsideRate * dt, kAsideRate * dt);
    if (mode_ == Mode::Rail) {
        // The min and max stop the speed exactly at the limit instead of swinging around it.
        speed_ = speed_ < limit ? std::min(limit, speed_ + kAccel * dt) : std::max(limit, speed_ - kBrake * dt);
        Advance(lanes, speed_ * dt, rng);
        Ride(aside_);
        Sound(dt);
        return;
    }
    // A real car: where it is on its way is where the body stands.
    const float at = piece_.Project(position());
    // Project never returns more than the length, so Advance would not see the end passed. The
    // extra 0.06 m exceeds the 0.05 m margin: at 49.96 of 50 m, s_ becomes 50.02 and the car goes
    // onto the turn.
    if (at >= piece_.length() - 0.05f && (onTurn_ || next_ >= 0)) Advance(lanes, at - s_ + 0.06f, rng);
    else s_ = at;
    if (onTurn_ || next_ >= 0) s_ = std::min(s_, piece_.length());
    // Checked before steering, because Steer picks its look-ahead and speed by the mode.
    CheckLine(dt);
    Steer(limit, aside_, dt);
    Sound(dt);
}

void TrafficCar::Ride(float aside) {
    const Vec3 p = LinePoint(s_, aside);
    const Vec3 pos{p.x, rideHeight, p.z};
    const Quat rot = Quat::LookRotation(piece_.TangentAt(s_));
    if (Rigidbody* rb = body(); rb && rb->inWorld()) {
        rb->MovePosition(pos);
        rb->MoveRotation(rot);
    } else {
        transform().SetPositionAndRotation(pos, rot);
    }
}

void TrafficCar::CheckLine(float dt) {
    const Vec3 p = position();
    const float off = Flat(p - LinePoint(s_, aside_)).Length();
    const float turned = std::fabs(SignedAngle(heading(), piece_.TangentAt(s_)));
    const float upright = transform().up().y;
    if (mode_ == Mode::Driven && (off > kLostOff || turned > kLostTurned || upright < 0.5f)) {
        mode_ = Mode::Lost;
        // Counts from the moment the line was lost; wrecked() compares it with kWreckedAfter.
        lostFor_ = 0;
    } else if (mode_ == Mode::Lost && off < kBackOn && turned < kBackOnTurned && upright > 0.9f) {
        mode_ = Mode::Driven;
    }
    if (mode_ == Mode::Lost) lostFor_ += dt;
}

void TrafficCar::Steer(float limit, float aside, float dt) {
    (void)dt;
    SimpleCarMover* m = mover();
    if (!m) return;
    const Vec3 p = position();
    const Vec3 f = heading();
    speed_ = m->currentSpeed() / 3.6f;
    // Aims further ahead the faster it goes: 7.5 m at 10 m/s. A lost car looks 4 m further, so it
    // comes back to the line at a shallower angle.
    const float look = (mode_ == Mode::Lost ? 8.0f : 4.0f) + 0.35f * std::fabs(speed_);
    const Vec3 target = LinePoint(s_ + look, aside);
    const float angle = SignedAngle(f, Flat(target - p));
    // The angle to the target as a share of full lock, taken as at least 5 degrees so that a tiny
    // or zero setting cannot blow up the division.
    const float steer = Clamp(angle / (std::max(5.0f, m->maxSteerAngle) * kDeg2Rad), -1, 1);
    const float want = mode_ == Mode::Lost ? std::min(limit, kLostSpeed) : limit;
    // Between 0.3 below and 0.5 above the wanted speed the car coasts, which keeps it from
    // switching between pulling and braking. Wanting 10 m/s at 8, it pulls with 2 * 0.4 + 0.2 = 1.
    if (want < 0.3f && speed_ < 1.5f) m->Move(0, 0, 1, steer);
    else if (speed_ < want - 0.3f) m->Move(Clamp((want - speed_) * 0.4f + 0.2f, 0, 1), 0, 0, steer);
    else if (speed_ > want + 0.5f && speed_ > 1.5f) m->Move(0, -Clamp((speed_ - want) * 0.3f, 0.2f, 1), 0, steer);
    else m->Move(0, 0, 0, steer);
}

}  // namespace ct
