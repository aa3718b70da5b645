#pragma once
// The city's traffic: a pool of cars the scene holds (hidden until used),
// kept at the count the traffic density asks for around the player. Cars
// come and go only where no camera sees them, beyond a ring round the
// player; one far behind, or knocked out of the running, is taken away and
// another starts elsewhere out of sight.
//
// Every physics step it tells each car how fast it may go:
// - the car ahead in its lane (traffic or the player's), kept a gap to;
// - the junction ahead: one car crosses a junction at a time and gives way
//   to a car waiting on its right (past a few seconds the one that has
//   waited longest goes, so four cars at once never lock); the player's car,
//   in or coming into a junction, is always given way to;
// - a sounding siren behind it: the car pulls over to the kerb and stops
//   until it has passed.
// The traffic is never the player: it carries no task component and no
// Player tag, so no mission volume or trade flag reacts to it.
#include <random>
#include <vector>

#include "gameplay/RoadGraph.h"
#include "gameplay/traffic/TrafficLanes.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Schema.h"

namespace ct {

class TrafficCar;

class TrafficSystem : public Behaviour {
public:
    static void Describe(Schema<TrafficSystem>& s);

    Ref<GameObject> Roads;              // the RoadGraph's object
    std::vector<Ref<GameObject>> Cars;  // the pool, each with a TrafficCar
    std::vector<RoadEdge> ClosedLanes;  // [from, to]: lanes no traffic enters
    float LaneOffset = 3;               // lane centre right of the road's middle
    int Seed = 1;

    void FixedUpdate() override;

    // How many cars the density asks for (off, low, normal, high).
    static int CountFor(int density);
    int activeCount() const;
    const TrafficLanes& lanes() const { return lanes_; }
    // The middles of the junctions a car of the traffic is crossing: a
    // driver not of the traffic waits for these to clear.
    std::vector<Vec3> BusyJunctions() const;
    float junctionHalfSize() const { return halfJunction_; }
    // Whether the main camera could show a car standing at `p`: in or near
    // its frame, not behind a building, not lost in the fog.
    bool InSight(Vec3 p) const;
    // How long the longest-standing car of the traffic has stood, seconds.
    float longestStill() const;

private:
    // Something on the road a car keeps clear of: a car of the pool or another vehicle.
    struct Body {
        Vec3 position, heading, velocity;
        float halfWidth = 1, halfLength = 2.3f;
        int slot = -1;  // index into slots_, -1 for a vehicle not of the traffic
    };
    struct Slot {
        Ref<TrafficCar> car;
        int held = -1;      // junction it holds
        float pull = 0;     // seconds left pulled over for a siren
        float still = 0;    // seconds stood still
        float holding = 0;  // seconds it has held its junction
        bool live = false;
    };

    bool Setup();
    void Refresh();
    void Gather();
    void KeepCount(bool firstFill, bool looked);
    // Puts the slot's car on a free spot out of sight; false when none of
    // the spots tried would do.
    bool Restart(Slot& slot, bool firstFill);
    bool FindPlace(bool firstFill, int& lane, float& s);
    void Drop(Slot& slot);
    void DriveAll(float dt);
    float Limit(size_t i, float dt);
    float GapLimit(size_t i) const;
    float JunctionLimit(size_t i);
    bool FirstInLine(size_t i) const;
    bool MayEnter(size_t i, int junction) const;
    // Room on lane `next` (-2: the one the car means to take) for car i.
    bool RoomAfter(size_t i, int next = -2) const;
    void Reroute(size_t i);
    bool OthersAt(int junction) const;
    void Release(Slot& slot);
    void HearSirens(size_t i, float dt);
    Vec3 Centre() const;

    TrafficLanes lanes_;
    std::vector<Slot> slots_;
    std::vector<int> holder_;  // by junction: the slot crossing it, or -1
    std::vector<Body> bodies_;
    std::vector<Body> others_;    // vehicles not of the traffic, refreshed now and then
    std::vector<int> ringLanes_;  // open lanes about the ring new cars start in
    std::vector<int> nearLanes_;  // the nearer half of them
    std::vector<Vec3> sirens_;    // position and heading of each sounding siren, in pairs
    std::mt19937 rng_;
    float sinceRefresh_ = 1e9f;
    bool ready_ = false;
    bool filled_ = false;
    bool dotsShown_ = true;
    float halfJunction_ = 6;
};

}  // namespace ct
