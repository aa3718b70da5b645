#pragma once
// Where across the road a car drives to pass a course's obstacles with
// room to spare. Each obstacle gets a lane, held while any part of the car
// is alongside it; the car keeps the lane it is in whenever that still
// clears the next obstacle, so it weaves as little as it can, and eases
// from lane to lane in between and back to the middle after the last. An
// obstacle that no lane clears (a sweeping bar's reach) is passed as far
// from it as the road allows.
#include <vector>

#include "app/CourseLine.h"

namespace ct {

struct CarSize {
    float halfWidth;
    float halfLength;
};

class LanePlan {
public:
    struct Obstacle {
        Vec3 at;
        float radius;
        bool standing = true;  // false: a sweeping bar's reach, which the car times its way past
    };

    LanePlan() = default;
    LanePlan(const CourseLine& line, const std::vector<Obstacle>& obstacles, CarSize car);

    // Metres right of the course's line (negative: left) to drive at `along`.
    float AcrossAt(float along) const;
    // Along, where the car first comes alongside a standing obstacle at or
    // past `along` (`along` itself while it is alongside one); kNone when none is left.
    float ObstacleFrom(float along) const;

private:
    struct Span {
        float lo, hi;
    };
    struct Gate {
        float from, to;
        std::vector<Span> open;  // the lanes that clear every obstacle of the gate
        std::vector<float> at;   // across, of each obstacle
        float edge;              // the widest lane the road allows either side
        bool standing;           // whether any obstacle of the gate stands still
        float across = 0;
    };
    static std::vector<Span> Both(const std::vector<Span>& a, const std::vector<Span>& b);
    static float Nearest(const std::vector<Span>& open, float to);
    static float FarthestEdge(const Gate& g);
    void Lay();

    struct Point {
        float along, across;
    };
    std::vector<Gate> gates_;
    std::vector<Point> points_;  // the lane, linear between these
};

}  // namespace ct
