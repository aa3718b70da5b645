/*
 * Loads a street graph, drops its unusable edges and answers routing questions on the rest. Edges
 * are read as plain number pairs with no look at the nodes; Awake then checks them through
 * Validate. Neighbours scans the edge list in both directions, and Path runs Dijkstra's algorithm
 * on top of it, with the straight distance between nodes as the cost. Node numbers are indexes
 * into Nodes, so reordering Nodes changes what the edges mean.
 */
#include "gameplay/RoadGraph.h"

#include <limits>
#include <queue>
#include <string>

#include "platform/core/Log.h"

namespace ct {

// Returns an error text, or an empty string on success; out is written only once both numbers have
// been read.
std::string FieldTraits<RoadEdge>::Load(RoadEdge& out, const nlohmann::json& j, RefResolver&,
                                        std::function<RoadEdge*()>) {
    if (!schema_detail::IsArray(j) || schema_detail::ArraySize(j) != 2) return "expected [from, to]";
    int32_t a = 0, b = 0;
    if (auto e = schema_detail::Read(schema_detail::At(j, 0), a); !e.empty()) return "from: " + e;
    if (auto e = schema_detail::Read(schema_detail::At(j, 1), b); !e.empty()) return "to: " + e;
    out = {a, b};
    return {};
}

void RoadGraph::Describe(Schema<RoadGraph>& s) {
    s.field("Nodes", &RoadGraph::Nodes).field("Edges", &RoadGraph::Edges).field("RoadWidth", &RoadGraph::RoadWidth);
}

void RoadGraph::Awake() { Validate(); }

void RoadGraph::Validate() {
    std::vector<RoadEdge> kept;
    kept.reserve(Edges.size());
    for (const RoadEdge& e : Edges) {
        // An edge from a node to itself is dropped too, not just one with a number outside Nodes.
        if (HasNode(e.from) && HasNode(e.to) && e.from != e.to) {
            kept.push_back(e);
        } else {
            Log::Warning("RoadGraph: dropping edge [" + std::to_string(e.from) + ", " + std::to_string(e.to) + "] (" +
                         std::to_string(Nodes.size()) + " nodes)");
        }
    }
    Edges = std::move(kept);
    // From here on Neighbours no longer checks the edges, so one added later must name existing
    // nodes.
    validated_ = true;
}

int RoadGraph::NearestNode(Vec3 p) const {
    int best = -1;
    float bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(Nodes.size()); ++i) {
        float d = (Nodes[i] - p).Length();
        // The strict comparison gives a tie to the lower index.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

std::vector<int> RoadGraph::Neighbours(int node) const {
    std::vector<int> out;
    if (!HasNode(node)) return out;
    for (const RoadEdge& e : Edges) {
        // Until Awake has run (a graph built in code) an edge may still be bad.
        if (!validated_ && !(HasNode(e.from) && HasNode(e.to))) continue;
        if (e.from == node) out.push_back(e.to);
        else if (e.to == node) out.push_back(e.from);
    }
    return out;
}

std::vector<int> RoadGraph::Path(int from, int to) const {
    if (!HasNode(from) || !HasNode(to)) return {};
    const size_t n = Nodes.size();
    std::vector<float> dist(n, std::numeric_limits<float>::max());
    std::vector<int> prev(n, -1);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    dist[from] = 0;
    open.push({0.0f, from});
    while (!open.empty()) {
        auto [d, u] = open.top();
        open.pop();
        // The queue cannot lower a cost in place, so an improved node is pushed again. If a node
        // was pushed at 50 and then at 30, the 30 comes out first and the 50 is skipped here.
        if (d > dist[u]) continue;
        // Costs are not negative, so the distance of a node is final when it is popped and the
        // search can stop.
        if (u == to) break;
        for (int v : Neighbours(u)) {
            float nd = d + Distance(Nodes[u], Nodes[v]);
            if (nd < dist[v]) {
                dist[v] = nd;
                prev[v] = u;
                open.push({nd, v});
            }
        }
    }
    // The start has no predecessor either, hence the from != to test: a path from a node to itself
    // is that one node.
    if (from != to && prev[to] < 0) return {};
    std::vector<int> path;
    for (int v = to; v != -1; v = prev[v]) path.insert(path.begin(), v);
    return path;
}

}  // namespace ct
