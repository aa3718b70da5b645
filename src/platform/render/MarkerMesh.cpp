/*
 * Generates the glowing marker shapes and serves them by name from one table, which the lookup,
 * the build and the list of names share. Ring and tube are swept around Y with a common segment
 * count; the arrow is two polygons. A build runs the table's function afresh.
 */
#include "platform/render/MarkerMesh.h"
#include "platform/render/TableKeys.h"

#include <cmath>
#include <functional>
#include <map>

namespace ct {
namespace {

constexpr int kSegments = 40;

void Push(MeshData& m, Vec3 p, Vec3 n, float shade) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, shade}); }

// A flat band between two radii at y = 0, each edge with its own shade.
// Wound so the face points up, as the renderer's culling expects.
void AddBand(MeshData& m, float r0, float shade0, float r1, float shade1) {
    const Vec3 up{0, 1, 0};
    const auto base = static_cast<uint32_t>(m.vertices.size());
    // One vertex pair more than there are segments: the 41st repeats the first, so the last
    // segment closes the circle without wrapping its indices.
    for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSegments;
        Vec3 d{std::cos(a), 0, std::sin(a)};
        Push(m, d * r0, up, shade0);
        Push(m, d * r1, up, shade1);
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        uint32_t k = base + 2 * i;
        // (b - a) x (c - a) must point up: inner, next inner, outer.
        m.indices.insert(m.indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
    }
}

MeshData GlowRing() {
    MeshData m;
    AddBand(m, 0.0f, 0.12f, 0.36f, 0.35f);
    // Neighbouring bands repeat the shade at their common radius, 0.35 at 0.36 and 1.0 at 0.44, so
    // the glow has no step there.
    AddBand(m, 0.36f, 0.35f, 0.44f, 1.0f);
    AddBand(m, 0.44f, 1.0f, 0.5f, 0.5f);
    return m;
}

MeshData Beam() {
    MeshData m;
    const auto base = static_cast<uint32_t>(m.vertices.size());
    for (int i = 0; i <= kSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kSegments;
        Vec3 n{std::cos(a), 0, std::sin(a)};
        Push(m, Vec3{n.x * 0.5f, -0.5f, n.z * 0.5f}, n, 1.0f);
        Push(m, Vec3{n.x * 0.5f, 0.5f, n.z * 0.5f}, n, 0.0f);
    }
    for (uint32_t i = 0; i < kSegments; ++i) {
        uint32_t k = base + 2 * i;
        // At angle 0 the first edge runs up +Y and the second towards +Z; their cross product is
        // +X, out of the tube.
        m.indices.insert(m.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
    }
    return m;
}

MeshData Arrow() {
    MeshData m;
    // A point under the plane makes AddFacing turn both polygons up, whatever order their corners
    // are listed in.
    const Vec3 below{0, -1, 0};
    MeshBuilder::AddFacing(m, {{-0.16f, 0, -0.5f}, {0.16f, 0, -0.5f}, {0.16f, 0, 0.05f}, {-0.16f, 0, 0.05f}}, below);
    MeshBuilder::AddFacing(m, {{-0.5f, 0, 0.05f}, {0.5f, 0, 0.05f}, {0, 0, 0.5f}}, below);
    return m;
}

const std::map<std::string, std::function<MeshData()>>& Table() {
    static const std::map<std::string, std::function<MeshData()>> t = {
        {"glow_ring", GlowRing}, {"beam", Beam}, {"arrow", Arrow}};
    return t;
}

}  // namespace

bool MarkerMesh::Known(const std::string& shape) { return Table().count(shape) > 0; }

std::vector<MeshPart> MarkerMesh::Build(const std::string& shape) {
    auto it = Table().find(shape);
    // An unknown name gives an empty list; a known one gives a single part with MeshPart's default
    // role, Body.
    if (it == Table().end()) return {};
    MeshPart part;
    part.data = it->second();
    return {std::move(part)};
}

const std::vector<std::string>& MarkerMesh::Names() {
    static const std::vector<std::string> names = TableKeys(Table());
    return names;
}

}  // namespace ct
