#pragma once
// Drives the current player car along a stunt course with the keyboard
// controls: it follows the line through the course's road pieces in the
// order they were laid, slows for corners and keeps its speed up for jumps.
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ct {

class CoursePilot {
public:
    struct Waypoint {
        Vec3 at;
        bool corner;
    };
    // The centres of a course object's road pieces, in order.
    static std::vector<Waypoint> PathOf(const GameObject& course);

    explicit CoursePilot(std::vector<Waypoint> path) : path_(std::move(path)) {}
    // Sets the "Horizontal" and "Vertical" axes for this frame.
    void Step();

private:
    float Along(size_t i, Vec3 p) const;
    Vec3 PointAhead(Vec3 p, float ahead) const;

    std::vector<Waypoint> path_;
    size_t next_ = 0;
};

}  // namespace ct
