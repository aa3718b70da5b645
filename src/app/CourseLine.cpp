/*
 * Lays a chain of road pieces out as a track measured in metres. The constructor gives each
 * piece's centre a station, the running sum of flat distances between centres, and derives the
 * jumps from those. Queries then project world points onto the segments between neighbouring
 * centres, or turn along and across back into a point. Segment i joins pieces i and i + 1, so a
 * line of fewer than two pieces has no segments.
 */
#include "app/CourseLine.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace ct {
namespace {

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

constexpr float kGapAtLeast = 0.5f;  // metres between pieces that make a jump

// The bay's road is its pad; the other pieces are boxes scaled to size.
const Transform& SlabOf(const GameObject& piece) {
    if (piece.name() == "Goal")
        for (auto& child : piece.children())
            if (child->name() == "Pad") return child->transform();
    return piece.transform();
}

}  // namespace

CourseLine::CourseLine(std::vector<Piece> pieces) : pieces_(std::move(pieces)) {
    float along = 0;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        if (i > 0) along += Distance(Flat(pieces_[i - 1].at), Flat(pieces_[i].at));
        stations_.push_back(along);
    }
    for (size_t i = 0; i + 1 < pieces_.size(); ++i) {
        const Piece &from = pieces_[i], &to = pieces_[i + 1];
        const float takeoff = stations_[i] + from.length / 2;
        // Stations mark centres, so half of each piece comes off: centres 30 apart with lengths 20
        // and 10 leave a gap of 30 - 5 - 10 = 15.
        const float gap = stations_[i + 1] - to.length / 2 - takeoff;
        if (gap < kGapAtLeast) continue;
        jumps_.push_back({takeoff, gap, from.exitTop - to.entryTop,
                          (from.exitTop - from.entryTop) / std::max(1e-3f, from.length), to.length});
    }
}

CourseLine CourseLine::Of(const GameObject& course) {
    std::vector<Piece> pieces;
    for (auto& piece : course.children()) {
        const std::string& n = piece->name();
        const bool corner = StartsWith(n, "Corner");
        if (!(StartsWith(n, "Road") || StartsWith(n, "Ramp") || StartsWith(n, "Bridge") || corner || n == "Goal"))
            continue;
        // The top of the slab at the middle of its near and far ends.
        const Transform& slab = SlabOf(*piece);
        // Local ends at -0.5 and 0.5 pick up the slab's scale and tilt, so a ramp's length is its
        // run seen from above.
        const Vec3 entry = slab.TransformPoint({0, 0.5f, -0.5f}), exit = slab.TransformPoint({0, 0.5f, 0.5f});
        pieces.push_back({piece->transform().position(), Distance(Flat(entry), Flat(exit)), slab.lossyScale().x, corner,
                          entry.y, exit.y});
    }
    return CourseLine(std::move(pieces));
}

// How far past the start of `segment` (towards the next piece) `p` lies,
// as a share of the segment.
float CourseLine::Share(size_t segment, Vec3 p) const {
    const Vec3 a = Flat(pieces_[segment].at), ab = Flat(pieces_[segment + 1].at) - a;
    // Left unclamped: below 0 is before the segment, above 1 past its end, which Follow relies on.
    // The floor avoids dividing by zero when two centres coincide.
    return Dot(Flat(p) - a, ab) / std::max(1e-6f, Dot(ab, ab));
}

CourseLine::Place CourseLine::On(size_t segment, Vec3 p) const {
    const Vec3 a = Flat(pieces_[segment].at), b = Flat(pieces_[segment + 1].at);
    const float len = stations_[segment + 1] - stations_[segment];
    return {stations_[segment] + Share(segment, p) * len, Dot(Flat(p) - a, RightOf((b - a).Normalized()))};
}

CourseLine::Place CourseLine::Follow(Vec3 p, size_t& segment) const {
    if (pieces_.size() < 2) return {0, 0};
    while (segment + 2 < pieces_.size() && Share(segment, p) > 1) ++segment;
    // On the last segment, along may run past the final station.
    return On(std::min(segment, pieces_.size() - 2), p);
}

CourseLine::Place CourseLine::Locate(Vec3 p) const {
    if (pieces_.size() < 2) return {0, 0};
    size_t best = 0;
    float bestDistance = kNone;
    for (size_t i = 0; i + 1 < pieces_.size(); ++i) {
        const Vec3 a = Flat(pieces_[i].at), b = Flat(pieces_[i + 1].at);
        // Clamped so the distance is to the stretch itself, not to its endless extension.
        const float d = Distance(Flat(p), Lerp(a, b, Clamp01(Share(i, p))));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return On(best, p);
}

// Needs at least two pieces, which both callers check first. With stations 0, 30, 50: 30 gives
// segment 1, -5 gives 0 and 60 is held at 1.
size_t CourseLine::SegmentAt(float along) const {
    const auto after = std::upper_bound(stations_.begin(), stations_.end(), along);
    const size_t i = after == stations_.begin() ? 0 : static_cast<size_t>(after - stations_.begin()) - 1;
    return std::min(i, pieces_.size() - 2);
}

Vec3 CourseLine::DirectionAt(float along) const {
    if (pieces_.size() < 2) return Vec3::Forward();
    const size_t i = SegmentAt(along);
    return (Flat(pieces_[i + 1].at) - Flat(pieces_[i].at)).Normalized();
}

Vec3 CourseLine::PointAt(float along, float across) const {
    if (pieces_.size() < 2) return pieces_.empty() ? Vec3{} : Flat(pieces_[0].at);
    const size_t i = SegmentAt(along);
    const Vec3 dir = DirectionAt(along);
    // Past either end the line carries on straight, so aiming beyond the last piece still works.
    return Flat(pieces_[i].at) + dir * (along - stations_[i]) + RightOf(dir) * across;
}

float CourseLine::NarrowestOver(float from, float to) const {
    float narrowest = kNone;
    for (size_t i = 0; i < pieces_.size(); ++i) {
        const float half = pieces_[i].length / 2;
        // A piece that only touches the range counts; a range wholly inside a gap yields kNone.
        if (stations_[i] + half >= from && stations_[i] - half <= to) narrowest = std::min(narrowest, pieces_[i].width);
    }
    return narrowest;
}

float CourseLine::CornerFrom(float along) const {
    for (size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].corner && stations_[i] >= along) return stations_[i];
    return kNone;
}

}  // namespace ct
