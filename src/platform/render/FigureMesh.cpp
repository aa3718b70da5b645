/*
 * Builds the meshes of figure parts from stacked elliptical rings and a few boxes. Build looks a
 * shape name up in Table and runs its function, which returns one MeshPart per role. Those
 * functions fill their parts mostly through AddLoft, which joins neighbouring rings with side
 * walls and closes both ends with Cap. Table is the one list of shapes, so Known, Build and
 * ShapeNames agree on the names.
 */
#include "platform/render/FigureMesh.h"
#include "platform/render/TableKeys.h"

#include <cmath>
#include <functional>
#include <map>

namespace ct {

namespace {

// Corners per ring. Each band between two rings costs 16 triangles and each cap 8, so a torso body
// of five rings has 4 * 16 + 2 * 8 = 80.
constexpr int kSides = 8;

void Push(MeshData& m, Vec3 p, Vec3 n, float shade) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, shade}); }

// Angle 0 points to +z, the front, and a quarter turn to +x. The side walls and the caps both take
// their points from here, so their edges meet exactly.
Vec3 OnRing(const FigureMesh::Ring& r, float angle) {
    return {std::sin(angle) * r.hx, r.y, r.dz + std::cos(angle) * r.hz};
}

// The ellipse's outward normal, leaning up or down with the taper.
Vec3 RingNormal(const FigureMesh::Ring& r, float angle, float slope) {
    // Dividing by the half widths gives the true direction of an ellipse's normal; the lower limit
    // avoids a division by zero when a ring shrinks to a point.
    Vec3 n{std::sin(angle) / std::max(r.hx, 1e-3f), 0, std::cos(angle) / std::max(r.hz, 1e-3f)};
    n = n.Normalized();
    n.y = slope;
    return n.Normalized();
}

// The cap gets its own vertices with a straight up or down normal. Sharing those of the side walls
// would shade the rim as if it were rounded.
void Cap(MeshData& m, const FigureMesh::Ring& r, int segments, bool top, float shade) {
    const Vec3 n{0, top ? 1.0f : -1.0f, 0};
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    Push(m, {0, r.y, r.dz}, n, shade);
    for (int i = 0; i < segments; ++i) Push(m, OnRing(r, 2 * kPi * static_cast<float>(i) / segments), n, shade);
    for (int i = 0; i < segments; ++i) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(i), b = centre + 1 + static_cast<uint32_t>((i + 1) % segments);
        // Angles run from +z towards +x, so (centre, a, b) faces up.
        if (top) m.indices.insert(m.indices.end(), {centre, a, b});
        else m.indices.insert(m.indices.end(), {centre, b, a});
    }
}

MeshPart Part(PartRole role, const std::function<void(MeshData&)>& fill) {
    MeshPart p;
    p.role = role;
    fill(p.data);
    return p;
}

// The neck starts at y = 0.45, below the body's top at 0.50, so no gap shows between them.
std::vector<MeshPart> Torso() {
    return {Part(PartRole::Body,
                 [](MeshData& m) {
                     FigureMesh::AddLoft(m,
                                         {{-0.5f, 0.40f, 0.42f},
                                          {-0.2f, 0.35f, 0.40f},
                                          {0.18f, 0.44f, 0.48f, 0.02f},
                                          {0.40f, 0.50f, 0.44f},
                                          {0.50f, 0.30f, 0.30f}},
                                         kSides);
                 }),
            Part(PartRole::Rim, [](MeshData& m) {
                FigureMesh::AddLoft(m, {{0.45f, 0.13f, 0.22f}, {0.62f, 0.12f, 0.2f}}, kSides);
            })};
}

// The hair's rings are a little wider than the skull's at similar heights (0.51 against 0.48 near
// the middle), which keeps the skin from showing through.
std::vector<MeshPart> Head() {
    return {
        Part(PartRole::Body,
             [](MeshData& m) {
                 FigureMesh::AddLoft(m,
                                     {{-0.5f, 0.22f, 0.26f, 0.04f},
                                      {-0.3f, 0.40f, 0.42f, 0.03f},
                                      {0.05f, 0.48f, 0.48f},
                                      {0.35f, 0.44f, 0.44f},
                                      {0.5f, 0.26f, 0.28f}},
                                     kSides);
                 // A nose, so the face reads as a front from afar.
                 MeshBuilder::AddBox(m, {-0.07f, -0.12f, 0.44f}, {0.07f, 0.08f, 0.56f}, 0.9f);
             }),
        Part(PartRole::Rim, [](MeshData& m) {
            // A cap of hair over the crown and down the back of the head.
            FigureMesh::AddLoft(m,
                                {{0.08f, 0.51f, 0.50f, -0.02f}, {0.38f, 0.48f, 0.48f, -0.01f}, {0.56f, 0.28f, 0.30f}},
                                kSides);
            MeshBuilder::AddBox(m, {-0.42f, -0.3f, -0.5f}, {0.42f, 0.15f, -0.2f});
        })};
}

// The hand reaches up to y = -0.84 and the sleeve down to -0.86, so the two overlap at the wrist.
std::vector<MeshPart> Arm() {
    return {Part(PartRole::Body,
                 [](MeshData& m) {
                     FigureMesh::AddLoft(
                         m, {{-0.86f, 0.36f, 0.38f}, {-0.45f, 0.42f, 0.45f}, {-0.05f, 0.5f, 0.5f}, {0.0f, 0.4f, 0.42f}},
                         kSides);
                 }),
            Part(PartRole::Rim, [](MeshData& m) {
                FigureMesh::AddLoft(m, {{-1.0f, 0.3f, 0.35f}, {-0.92f, 0.42f, 0.45f}, {-0.84f, 0.36f, 0.38f}}, kSides);
            })};
}

// The shoe's top at y = -0.9 lies just above the trouser end at -0.92, which closes the ankle.
std::vector<MeshPart> Leg() {
    return {Part(PartRole::Body,
                 [](MeshData& m) {
                     FigureMesh::AddLoft(m,
                                         {{-0.92f, 0.36f, 0.38f},
                                          {-0.5f, 0.40f, 0.44f, 0.03f},
                                          {-0.05f, 0.5f, 0.5f},
                                          {0.0f, 0.45f, 0.45f}},
                                         kSides);
                 }),
            Part(PartRole::Trim, [](MeshData& m) {
                // A shoe, longer forward than back.
                MeshBuilder::AddBox(m, {-0.42f, -1.0f, -0.45f}, {0.42f, -0.9f, 0.95f}, 0.8f);
            })};
}

const std::map<std::string, std::function<std::vector<MeshPart>()>>& Table() {
    // Built on the first call and then kept. It holds functions, not meshes, so each Build makes
    // fresh geometry.
    static const std::map<std::string, std::function<std::vector<MeshPart>()>> table = {
        {"figure_torso", Torso}, {"figure_head", Head}, {"figure_arm", Arm}, {"figure_leg", Leg}};
    return table;
}

}  // namespace

// Rings must be given from bottom to top, as the winding and the cap directions rely on it. Fewer
// than two rings or three segments add nothing. New geometry is appended, so several lofts and
// boxes can share one mesh.
void FigureMesh::AddLoft(MeshData& m, const std::vector<Ring>& rings, int segments, float shade) {
    if (rings.size() < 2 || segments < 3) return;
    for (size_t k = 0; k + 1 < rings.size(); ++k) {
        const Ring& lo = rings[k];
        const Ring& hi = rings[k + 1];
        // Two rings at the same height would otherwise divide by zero in the slope.
        const float rise = std::max(hi.y - lo.y, 1e-3f);
        // Average loss of half width per unit of height. For the torso's lowest band, (0.82 -
        // 0.75) * 0.5 / 0.3 is about 0.12, so its normals lean slightly up; a band that widens
        // upwards gets a negative slope.
        const float slope = ((lo.hx + lo.hz) - (hi.hx + hi.hz)) * 0.5f / rise;
        // Bands do not share vertices, because a ring between two bands needs a different normal
        // for each slope.
        const auto base = static_cast<uint32_t>(m.vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = 2 * kPi * static_cast<float>(i) / segments;
            Push(m, OnRing(lo, a), RingNormal(lo, a, slope), shade);
            Push(m, OnRing(hi, a), RingNormal(hi, a, slope), shade);
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + 2 * static_cast<uint32_t>(i);
            // The remainder joins the last side to the first, so no vertices are doubled at the
            // seam.
            const uint32_t b = base + 2 * static_cast<uint32_t>((i + 1) % segments);
            // Even offsets are on the lower ring, odd ones on the upper. Both triangles run
            // counter-clockwise seen from outside.
            m.indices.insert(m.indices.end(), {a, b + 1, a + 1, a, b, b + 1});
        }
    }
    Cap(m, rings.front(), segments, false, shade);
    Cap(m, rings.back(), segments, true, shade);
}

bool FigureMesh::Known(const std::string& shape) { return Table().count(shape) > 0; }

// An unknown name gives an empty list, not an error.
std::vector<MeshPart> FigureMesh::Build(const std::string& shape) {
    auto it = Table().find(shape);
    return it != Table().end() ? it->second() : std::vector<MeshPart>{};
}

const std::vector<std::string>& FigureMesh::ShapeNames() {
    static const std::vector<std::string> names = TableKeys(Table());
    return names;
}

}  // namespace ct
