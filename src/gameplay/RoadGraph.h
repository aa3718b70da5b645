#pragma once
// The city's streets as data: intersections (nodes) and the road segments
// between them (edges, both directions drivable). Written by the city
// generator next to the street geometry so anything that drives by itself
// can plan a way through the grid without reading meshes.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Schema.h"

namespace ct {

struct RoadEdge {
    int from = 0;
    int to = 0;
    bool operator==(const RoadEdge&) const = default;
};

// An edge is written in the scene as a pair of node numbers: [3, 4].
template <>
struct FieldTraits<RoadEdge> {
    static std::string Name() { return "edge"; }
    static std::string Load(RoadEdge& out, const nlohmann::json& j, RefResolver&, std::function<RoadEdge*()>);
    static RoadEdge Copy(const RoadEdge& src, const ObjectRemap&) { return src; }
};

class RoadGraph : public Component {
public:
    static void Describe(Schema<RoadGraph>& s);

    std::vector<Vec3> Nodes;
    std::vector<RoadEdge> Edges;
    float RoadWidth = 12;

    // Drops edges that name a node outside Nodes (with a log line), so
    // every lookup below can trust the edge list.
    void Awake() override;

    // -1 when the graph has no nodes.
    int NearestNode(Vec3 p) const;
    // Empty for a node outside Nodes.
    std::vector<int> Neighbours(int node) const;
    // Shortest way along the roads, both ends included; empty when either
    // end is outside Nodes or no road joins them.
    std::vector<int> Path(int from, int to) const;
    bool HasNode(int node) const { return node >= 0 && node < static_cast<int>(Nodes.size()); }

private:
    void Validate();
    bool validated_ = false;
};

}  // namespace ct
