#pragma once
// The pavements as a graph: corners of the blocks joined along the kerbs
// and across the streets at the crossings. Walkers go corner to corner;
// at a corner they pick on at random, not back the way they came unless
// it is a dead end. Corners can be closed (inside a goal that must stay
// clear): nobody heads for them.
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "gameplay/RoadGraph.h"
#include "platform/core/Math.h"

namespace ct {

class WalkNetwork {
public:
    // Links naming a corner outside `corners` are dropped with a log line.
    void Build(const std::vector<Vec3>& corners, const std::vector<RoadEdge>& links);
    void Close(int corner);
    // Drops the links `blocked` says no one can walk straight along; how many.
    int Drop(const std::function<bool(Vec3, Vec3)>& blocked);
    bool Open(int corner) const;
    bool Has(int corner) const { return corner >= 0 && corner < static_cast<int>(corners_.size()); }
    Vec3 Corner(int corner) const { return Has(corner) ? corners_[corner] : Vec3{}; }
    int size() const { return static_cast<int>(corners_.size()); }
    const std::vector<RoadEdge>& links() const { return links_; }

    // The next corner after `at` coming from `from` (-1: from nowhere);
    // -1 when `at` has no open neighbour.
    int Next(int from, int at, std::mt19937& rng) const;

private:
    std::vector<Vec3> corners_;
    std::vector<RoadEdge> links_;
    std::vector<std::vector<int>> neighbours_;
    std::vector<uint8_t> closed_;
};

}  // namespace ct
