/*
 * Keeps the graph walkers follow, with corners known by index; Build resets everything and so
 * comes first, then Drop and Close narrow down what Next may choose from.
 */
#include "gameplay/pedestrians/WalkNetwork.h"

#include "platform/core/Log.h"

namespace ct {

void WalkNetwork::Build(const std::vector<Vec3>& corners, const std::vector<RoadEdge>& links) {
    corners_ = corners;
    links_.clear();
    neighbours_.assign(corners.size(), {});
    closed_.assign(corners.size(), 0);
    for (const RoadEdge& e : links) {
        if (!Has(e.from) || !Has(e.to) || e.from == e.to) {
            Log::Warning("walk network: link " + std::to_string(e.from) + "-" + std::to_string(e.to) +
                         " names no corner of " + std::to_string(corners_.size()) + "; dropped");
            continue;
        }
        links_.push_back(e);
        // Entered at both ends, so a link can be walked either way.
        neighbours_[e.from].push_back(e.to);
        neighbours_[e.to].push_back(e.from);
    }
}

int WalkNetwork::Drop(const std::function<bool(Vec3, Vec3)>& blocked) {
    const size_t before = links_.size();
    std::erase_if(links_, [&](const RoadEdge& e) { return blocked(corners_[e.from], corners_[e.to]); });
    // Neighbour lists are rebuilt from the surviving links; closed corners stay closed.
    for (auto& n : neighbours_) n.clear();
    for (const RoadEdge& e : links_) {
        neighbours_[e.from].push_back(e.to);
        neighbours_[e.to].push_back(e.from);
    }
    return static_cast<int>(before - links_.size());
}

void WalkNetwork::Close(int corner) {
    if (Has(corner)) closed_[corner] = 1;
}

bool WalkNetwork::Open(int corner) const { return Has(corner) && !closed_[corner]; }

// Draws evenly among open neighbours other than the one just left: at a corner joined to 2, 7 and
// 9, coming from 2, it gives 7 or 9. Turning back is kept for dead ends, and -1 means there is
// nowhere to go.
int WalkNetwork::Next(int from, int at, std::mt19937& rng) const {
    if (!Has(at)) return -1;
    std::vector<int> choice;
    for (int n : neighbours_[at])
        if (Open(n) && n != from) choice.push_back(n);
    if (choice.empty() && Open(from)) return from;
    if (choice.empty()) return -1;
    return choice[std::uniform_int_distribution<size_t>(0, choice.size() - 1)(rng)];
}

}  // namespace ct
