#pragma once
// Drives a car like a careful player: plans a way along the city's road
// graph in the right-hand lane (never turning round on the spot), turns
// off the road where the goal stands beside it, lines up with a parking
// bay before driving in, and steers and works the pedals to follow that
// line. It only ever says what the controls should be; the autopilot hands
// them to the car the way the keyboard does.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ct {

class GameObject;
class RoadGraph;

class RouteDriver {
public:
    struct Car {
        Vec3 position;
        Vec3 forward;         // unit, horizontal
        float speed = 0;      // m/s along forward (negative backwards)
        float topSpeed = 20;  // m/s the car may be asked for
    };
    struct Goal {
        Vec3 point;
        // A parking goal is touched front first, driving this way.
        std::optional<Vec3> heading;
        // The goal's own object: the line of sight to it may end on it.
        const GameObject* object = nullptr;
        std::string name;
    };
    struct Controls {
        float steer = 0;     // -1 .. 1, right positive
        float throttle = 0;  // 0 .. 1
        float brake = 0;     // 0 .. 1
        bool handbrake = false;
        bool reverse = false;  // backing out of a jam
    };

    // Another car on the road, to be kept clear of.
    struct Obstacle {
        Vec3 position;
        float halfWidth = 1;
        float halfLength = 2.3f;
    };

    static constexpr float kLane = 3.0f;

    // False (with the reason in `why`) when no way joins the car to the goal.
    bool Plan(const RoadGraph& graph, const Car& car, const Goal& goal, std::string& why);
    Controls Drive(const Car& car, float dt);
    // Stands still: brakes, then holds the handbrake.
    static Controls Hold(const Car& car);
    void Clear();

    bool planned() const { return !path_.empty(); }
    const std::vector<Vec3>& path() const { return path_; }
    // Metres of the planned line still ahead of the car.
    float remaining() const;

    // Metres the car can drive along its line (moved `side` metres to the
    // right) before it meets one of `cars`, within `reach`; `reach` when
    // none is in the way. Call after Drive has found the car on its line.
    // `which`, when given, is set to the index of the car in the way (-1: none).
    float FreeAhead(const std::vector<Obstacle>& cars, float halfWidth, float side, float reach,
                    int* which = nullptr) const;
    // Backs away a little, steering out of the way (wedged against a car).
    void BackOff(float steer);
    // What the traffic allows: a speed the car keeps under (m/s) and how
    // far right of its line it drives (negative: left, to pass a car).
    void SetTraffic(float speedCap, float side) {
        trafficCap_ = speedCap;
        side_ = side;
    }

private:
    struct Edge {
        int a, b;
    };
    struct Hit {
        int edge = -1;
        float t = 0;  // 0 .. 1 from a to b
        float distance = 0;
    };
    // Where the car is on the roads and which way along its road it faces.
    struct Start {
        Hit hit;
        bool towardsB = true;  // facing from the edge's a towards its b
        int firstNode = -1;    // the node ahead
        int behindNode = -1;
        Vec3 point;    // the car's spot on the road's centre line
        Vec3 heading;  // along the road, the way the car faces
    };
    // Where the goal joins the roads.
    struct Join {
        Hit hit;
        bool onRoad = false;       // on a road, not only in sight of one
        std::vector<int> entries;  // nodes the last leg may start from
        Vec3 point;
    };
    // The line being laid, with the speed limit at each point.
    struct Line {
        std::vector<Vec3> points;
        std::vector<float> limits;
        // A point close to the last one only lowers the last one's limit.
        void Add(Vec3 p, float limit);
    };

    Hit Nearest(const RoadGraph& g, Vec3 p, const std::vector<int>& only = {}) const;
    Vec3 PointOn(const RoadGraph& g, const Hit& h) const;
    Vec3 EdgeDir(const RoadGraph& g, int edge) const;

    // The phases of Plan, in order.
    bool ReadRoads(const RoadGraph& g);
    Start Locate(const RoadGraph& g, const Car& car) const;
    bool JoinGoal(const RoadGraph& g, const Goal& goal, Join& join) const;
    bool AheadOnRoad(const RoadGraph& g, const Goal& goal, const Start& start, const Join& join) const;
    bool SearchRoute(const RoadGraph& g, const Car& car, const Start& start, const Join& join,
                     std::vector<int>& route) const;
    Vec3 FollowRoute(const RoadGraph& g, const Car& car, const Start& start, const Join& join,
                     const std::vector<int>& route, bool ahead, Line& line) const;
    void FinishAtGoal(const Goal& goal, const Join& join, Vec3 heading, Line& line);
    void Keep(Line&& line);

    static float CruiseSpeed(const Car& car);
    float TargetSpeed(const Car& car) const;
    void Advance(Vec3 position);

    std::vector<Edge> edges_;
    std::vector<Vec3> path_;
    std::vector<float> along_;  // arc length at each path point
    std::vector<float> limit_;  // speed limit at each path point, m/s
    size_t segment_ = 0;        // the path segment the car is on
    float progress_ = 0;        // arc length of the car's spot on the path
    float endSpeed_ = 6;
    float stuck_ = 0;  // seconds without headway although asked to move
    float reversing_ = 0;
    float reverseSteer_ = 0;
    float trafficCap_ = 1e9f;
    float side_ = 0;
};

}  // namespace ct
