#pragma once
// A stunt course as its pilot reads it: the line through the centres of
// its road pieces in the order they were laid, measured from above in
// metres along it and across it (positive to the right of the way ahead),
// with the width of road each piece gives and the jumps between pieces
// that do not meet.
#include <limits>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace ct {

class CourseLine {
public:
    struct Piece {
        Vec3 at;       // centre; its height is ignored
        float length;  // along the course, seen from above
        float width;
        bool corner;
        float entryTop = 0, exitTop = 0;  // heights of the road surface at its two ends
    };
    // Open air between two pieces, crossed by jumping.
    struct Jump {
        float takeoff;  // along, where the road ends
        float gap;      // metres of air, seen from above
        float drop;     // how far the landing lies below the takeoff
        float slope;    // rise over run of the road leading to the takeoff
        float landing;  // length of the piece landed on
    };
    struct Place {
        float along;
        float across;
    };
    static constexpr float kNone = std::numeric_limits<float>::infinity();

    // `v` seen from above: its height dropped.
    static Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
    // The level direction a quarter turn right of `dir`.
    static Vec3 RightOf(Vec3 dir) { return {dir.z, 0, -dir.x}; }

    explicit CourseLine(std::vector<Piece> pieces);
    // The road pieces (straights, ramps, bridges, corner pads, the bay) of a course object.
    static CourseLine Of(const GameObject& course);

    bool empty() const { return pieces_.empty(); }

    // Where `p` lies, measured on `segment`, which only moves forward: it is
    // the stretch the car was last on.
    Place Follow(Vec3 p, size_t& segment) const;
    // Where `p` lies, on the stretch nearest to it.
    Place Locate(Vec3 p) const;
    Vec3 PointAt(float along, float across) const;
    Vec3 DirectionAt(float along) const;
    // The narrowest road over [from, to]; gaps between pieces do not count.
    float NarrowestOver(float from, float to) const;
    // Along, of the first corner pad's centre at or past `along`; kNone when there is none.
    float CornerFrom(float along) const;
    const std::vector<Jump>& jumps() const { return jumps_; }

private:
    float Share(size_t segment, Vec3 p) const;
    Place On(size_t segment, Vec3 p) const;
    size_t SegmentAt(float along) const;

    std::vector<Piece> pieces_;
    std::vector<float> stations_;  // along the line, of each piece's centre
    std::vector<Jump> jumps_;
};

}  // namespace ct
