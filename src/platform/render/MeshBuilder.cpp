/*
 * Turns a shape name into parts, each a role plus an indexed triangle mesh. Vehicle, marker and
 * figure names go to their own classes; the rest come from a table of functions here that put
 * shapes together from boxes, polygons, cylinders, discs and spheres. These pieces append to the
 * mesh they are given: each notes the vertex count first and offsets its indices by it, so pieces
 * can be stacked in one mesh. Triangles are wound so that (b - a) x (c - a) points outwards, and
 * code that adds geometry must keep to that.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "platform/render/FigureMesh.h"
#include "platform/render/MarkerMesh.h"
#include "platform/render/VehicleMesh.h"

namespace ct {

// Measured from the origin, not from the mesh's own middle, so an off-centre mesh gets a larger
// sphere than it needs. The unit box gives sqrt(0.75), about 0.866; an empty mesh gives 0. Every
// call walks all vertices.
float MeshData::radius() const {
    float r = 0;
    for (auto& v : vertices) r = std::max(r, std::sqrt(v.px * v.px + v.py * v.py + v.pz * v.pz));
    return r;
}

namespace {

void Push(MeshData& m, Vec3 p, Vec3 n, float shade) { m.vertices.push_back({p.x, p.y, p.z, n.x, n.y, n.z, shade}); }

// Maps (across, across, along) to a point with the "along" coordinate on
// the given axis.
Vec3 OnAxis(int axis, float a, float b, float w) {
    // Axis 0 is X, 2 is Z and any other value Y. The coordinates are rotated in a cycle, never
    // swapped, so the direction of a crossed with that of b is the along axis in all three cases.
    switch (axis) {
        case 0: return {w, a, b};
        case 2: return {a, b, w};
        default: return {b, w, a};
    }
}

// Keeps the winding consistent: every triangle's (b - a) x (c - a) points
// out of the shape.
void Triangle(MeshData& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    auto P = [&](uint32_t i) { return Vec3{m.vertices[i].px, m.vertices[i].py, m.vertices[i].pz}; };
    Vec3 n = Cross(P(b) - P(a), P(c) - P(a));
    // Only the sign against outward counts, so a rough direction will do. The three vertices must
    // already be in the mesh, since their positions are read back from it.
    if (Dot(n, outward) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

}  // namespace

// The corner order alone decides which side faces out; unlike AddFacing, nothing turns the quad
// round. Corners go around the edge, and the two triangles share the diagonal from a to c.
void MeshBuilder::AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float shade) {
    Vec3 n = Cross(b - a, c - a).Normalized();
    // If a, b and c lie on one line their cross product is zero, so the other triangle supplies
    // the normal.
    if (n.SqrLength() == 0) n = Cross(c - a, d - a).Normalized();
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 p : {a, b, c, d}) Push(m, p, n, shade);
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::AddFacing(MeshData& m, std::initializer_list<Vec3> polygon, Vec3 inside, float shade) {
    std::vector<Vec3> p(polygon);
    // Fewer than three corners enclose no area, so nothing is added.
    if (p.size() < 3) return;
    Vec3 mid{};
    for (Vec3 v : p) mid += v;
    mid = mid / static_cast<float>(p.size());
    // The direction from inside to the polygon's middle stands for outwards. Reversing the corners
    // before the normal is computed keeps winding and normal in agreement. The first three corners
    // must not lie on one line, or there is no normal to test.
    if (Dot(Cross(p[1] - p[0], p[2] - p[0]), mid - inside) < 0) std::reverse(p.begin(), p.end());
    Vec3 n = Cross(p[1] - p[0], p[2] - p[0]).Normalized();
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (Vec3 v : p) Push(m, v, n, shade);
    // A fan from the first corner, which covers a convex polygon exactly: four corners give the
    // triangles 0, 1, 2 and 0, 2, 3.
    for (uint32_t i = 1; i + 1 < p.size(); ++i) m.indices.insert(m.indices.end(), {base, base + i, base + i + 1});
}

void MeshBuilder::AddTaperedBox(MeshData& m, Vec3 lo, Vec3 hi, float tz0, float tz1, float shade) {
    // Corners: bottom (y = lo.y) spans lo.z..hi.z, top spans tz0..tz1.
    Vec3 b[4] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z}};
    Vec3 t[4] = {{lo.x, hi.y, tz0}, {hi.x, hi.y, tz0}, {hi.x, hi.y, tz1}, {lo.x, hi.y, tz1}};
    // The middle of the untapered box serves as the inside point for all six faces, so the top's Z
    // range must leave it between the sloped sides.
    Vec3 centre = (lo + hi) * 0.5f;
    auto face = [&](Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) { AddFacing(m, {p0, p1, p2, p3}, centre, shade); };
    face(b[0], b[1], b[2], b[3]);
    face(t[0], t[1], t[2], t[3]);
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        // Corner i of the bottom lies under corner i of the top, so each side joins two
        // neighbouring corners of both loops. Every face gets its own four vertices, which keeps
        // the edges hard.
        face(b[i], b[j], t[j], t[i]);
    }
}

void MeshBuilder::AddBox(MeshData& m, Vec3 lo, Vec3 hi, float shade) { AddTaperedBox(m, lo, hi, lo.z, hi.z, shade); }

void MeshBuilder::AddCylinder(MeshData& m, int axis, float radius, float half, int segments, bool caps, float shade) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    // Vertices come in pairs, the -half end before the +half end. The extra pair at the end
    // repeats the first position, so the last panel needs no index wrap.
    for (int i = 0; i <= segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        float c = std::cos(a), s = std::sin(a);
        Vec3 n = OnAxis(axis, c, s, 0);
        Push(m, OnAxis(axis, c * radius, s * radius, -half), n, shade);
        Push(m, OnAxis(axis, c * radius, s * radius, half), n, shade);
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t k = base + static_cast<uint32_t>(i) * 2;
        // The direction at the panel's middle angle, hence i + 0.5, is square to the flat panel
        // between two vertex pairs.
        Vec3 out = OnAxis(axis, std::cos(2 * kPi * (i + 0.5f) / segments), std::sin(2 * kPi * (i + 0.5f) / segments),
                          0);
        Triangle(m, k, k + 2, k + 3, out);
        Triangle(m, k, k + 3, k + 1, out);
    }
    if (!caps) return;
    // The caps repeat the rim vertices because they need a normal along the axis, while the side's
    // normals point outwards from it. Each cap adds a centre and segments + 1 rim points.
    for (float side : {-1.0f, 1.0f}) {
        Vec3 n = OnAxis(axis, 0, 0, side);
        auto centre = static_cast<uint32_t>(m.vertices.size());
        Push(m, OnAxis(axis, 0, 0, side * half), n, shade);
        for (int i = 0; i <= segments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            Push(m, OnAxis(axis, std::cos(a) * radius, std::sin(a) * radius, side * half), n, shade);
        }
        for (int i = 0; i < segments; ++i)
            Triangle(m, centre, centre + 1 + static_cast<uint32_t>(i), centre + 2 + static_cast<uint32_t>(i), n);
    }
}

void MeshBuilder::AddSpokedDisc(MeshData& m, int axis, float radius, float at, bool facePositive, int spokes) {
    Vec3 n = OnAxis(axis, 0, 0, facePositive ? 1.0f : -1.0f);
    // One bright and one dark sector per spoke: 5 spokes make 10 sectors of 36 degrees, and the
    // even count keeps the alternation intact where the circle closes.
    const int sectors = spokes * 2;
    for (int i = 0; i < sectors; ++i) {
        // Alternate bright spokes and dark gaps, so a turning wheel shows it.
        float shade = (i % 2 == 0) ? 1.0f : 0.35f;
        float a0 = 2 * kPi * static_cast<float>(i) / sectors;
        float a1 = 2 * kPi * static_cast<float>(i + 1) / sectors;
        auto base = static_cast<uint32_t>(m.vertices.size());
        // Sectors share no vertices, so the shade changes sharply at their borders. The centre is
        // bright in each one, so the dark sectors lighten towards the hub.
        Push(m, OnAxis(axis, 0, 0, at), n, 1.0f);
        Push(m, OnAxis(axis, std::cos(a0) * radius, std::sin(a0) * radius, at), n, shade);
        Push(m, OnAxis(axis, std::cos(a1) * radius, std::sin(a1) * radius, at), n, shade);
        Triangle(m, base, base + 1, base + 2, n);
    }
}

void MeshBuilder::AddSphere(MeshData& m, Vec3 c, float r, int rings, int segments, float yMin, float yMax) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    // The Y limits are heights on a unit sphere, whatever r is, and become angles from the top
    // pole: 0 to 1 gives 0 to 90 degrees, the upper half. The clamp keeps acos defined for limits
    // outside -1 to 1.
    float t0 = std::acos(Clamp(yMax, -1, 1)), t1 = std::acos(Clamp(yMin, -1, 1));
    for (int i = 0; i <= rings; ++i) {
        float t = t0 + (t1 - t0) * static_cast<float>(i) / rings;
        for (int j = 0; j <= segments; ++j) {
            float p = 2 * kPi * static_cast<float>(j) / segments;
            Vec3 n{std::sin(t) * std::cos(p), std::cos(t), std::sin(t) * std::sin(p)};
            Push(m, c + n * r, n, 1.0f);
        }
    }
    // Each ring holds segments + 1 vertices, the last repeating the first, so b below is the
    // vertex under a on the next ring.
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
            uint32_t b = a + stride;
            // Adding the normals of two opposite corners points out through the middle of the
            // patch. At a pole, one of the patch's two triangles shrinks to nothing because two of
            // its corners meet.
            Vec3 out{m.vertices[a].nx + m.vertices[b + 1].nx, m.vertices[a].ny + m.vertices[b + 1].ny,
                     m.vertices[a].nz + m.vertices[b + 1].nz};
            Triangle(m, a, b, b + 1, out);
            Triangle(m, a, b + 1, a + 1, out);
        }
}

namespace {

using Builder = std::function<std::vector<MeshPart>()>;

// The fill function runs before this returns, so a caller's lambda can capture its own locals by
// reference.
MeshPart One(PartRole role, const std::function<void(MeshData&)>& fill) {
    MeshPart p;
    p.role = role;
    fill(p.data);
    return p;
}

// Lights and bumpers shared by the compound bodies.
void AddCarDetails(std::vector<MeshPart>& parts, float lightTop, float lightBottom) {
    // Bumpers reach z = 0.53 and lamps 0.52 at either end, past the body's end faces at 0.5; level
    // with those faces or behind them they would flicker or be hidden. +Z is the front.
    parts.push_back(One(PartRole::Trim, [](MeshData& m) {
        MeshBuilder::AddBox(m, {-0.5f, -0.5f, 0.48f}, {0.5f, -0.3f, 0.53f});
        MeshBuilder::AddBox(m, {-0.5f, -0.5f, -0.53f}, {0.5f, -0.3f, -0.48f});
        MeshBuilder::AddBox(m, {-0.2f, -0.28f, 0.49f}, {0.2f, -0.12f, 0.515f}, 0.7f);
    }));
    parts.push_back(One(PartRole::HeadLight, [&](MeshData& m) {
        MeshBuilder::AddBox(m, {0.26f, lightBottom, 0.49f}, {0.44f, lightTop, 0.52f});
        MeshBuilder::AddBox(m, {-0.44f, lightBottom, 0.49f}, {-0.26f, lightTop, 0.52f});
    }));
    parts.push_back(One(PartRole::TailLight, [&](MeshData& m) {
        MeshBuilder::AddBox(m, {0.28f, lightBottom, -0.52f}, {0.46f, lightTop, -0.49f});
        MeshBuilder::AddBox(m, {-0.46f, lightBottom, -0.52f}, {-0.28f, lightTop, -0.49f});
    }));
}

const std::map<std::string, Builder>& Builders() {
    // clang-format off
    static const std::map<std::string, Builder> table = {
        {"box", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                      MeshBuilder::AddBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
                  })}; }},
        {"cylinder", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                           // Radius and half length are both 0.5, so the cylinder fills the unit
                           // cube.
                           MeshBuilder::AddCylinder(m, 1, 0.5f, 0.5f, 14, true);
                       })}; }},
        {"sphere", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                         MeshBuilder::AddSphere(m, {}, 0.5f, 8, 14);
                     })}; }},
        {"plane", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                        MeshBuilder::AddQuad(m, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f});
                    })}; }},
        {"ramp", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                       Vec3 a{-0.5f, -0.5f, -0.5f}, b{0.5f, -0.5f, -0.5f}, c{0.5f, -0.5f, 0.5f}, d{-0.5f, -0.5f, 0.5f};
                       Vec3 e{0.5f, 0.5f, 0.5f}, f{-0.5f, 0.5f, 0.5f};
                       // The cube's centre would not do here: it lies on the slope itself, at the
                       // middle of that face, and would leave AddFacing no direction to test. This
                       // point is under the slope, as its y is less than its z.
                       const Vec3 inside{0, -0.2f, 0.2f};
                       MeshBuilder::AddFacing(m, {a, b, c, d}, inside);  // bottom
                       MeshBuilder::AddFacing(m, {a, b, e, f}, inside);  // slope
                       MeshBuilder::AddFacing(m, {d, c, e, f}, inside);  // back wall
                       MeshBuilder::AddFacing(m, {a, d, f}, inside);     // sides
                       MeshBuilder::AddFacing(m, {b, c, e}, inside);
                   })}; }},
        {"wheel", [] {
             return std::vector{
                 One(PartRole::Body, [](MeshData& m) { MeshBuilder::AddCylinder(m, 0, 0.5f, 0.5f, 16, true); }),
                 One(PartRole::Rim, [](MeshData& m) {
                     // The discs stand 0.02 outside the tyre's caps at 0.5, so the two surfaces do
                     // not fight for depth. A radius of 0.34 leaves a ring of tyre showing around
                     // them.
                     MeshBuilder::AddSpokedDisc(m, 0, 0.34f, 0.52f, true, 5);
                     MeshBuilder::AddSpokedDisc(m, 0, 0.34f, -0.52f, false, 5);
                 })};
         }},
        {"capsule", [] { return std::vector{One(PartRole::Body, [](MeshData& m) {
                          // No caps, as half spheres centred on both ends close the tube. Tube and
                          // half spheres have 12 segments each so that their rims meet corner to
                          // corner, and the ends reach 0.25 + 0.25 = 0.5.
                          MeshBuilder::AddCylinder(m, 1, 0.25f, 0.25f, 12, false);
                          MeshBuilder::AddSphere(m, {0, 0.25f, 0}, 0.25f, 4, 12, 0, 1);
                          MeshBuilder::AddSphere(m, {0, -0.25f, 0}, 0.25f, 4, 12, -1, 0);
                      })}; }},
        {"car", [] {
             std::vector<MeshPart> parts;
             parts.push_back(One(PartRole::Body, [](MeshData& m) {
                 MeshBuilder::AddBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.02f, 0.5f});
                 MeshBuilder::AddBox(m, {-0.45f, 0.43f, -0.25f}, {0.45f, 0.5f, 0.1f});
             }));
             parts.push_back(One(PartRole::Glass, [](MeshData& m) {
                 // The glass starts at the top of the lower body, 0.02, and runs 0.01 into the
                 // roof slab, which begins at 0.43, so no gap shows. Its narrowed top, -0.24 to
                 // 0.09, stays under the roof's -0.25 to 0.1.
                 MeshBuilder::AddTaperedBox(m, {-0.44f, 0.02f, -0.38f}, {0.44f, 0.44f, 0.24f}, -0.24f, 0.09f);
             }));
             AddCarDetails(parts, -0.06f, -0.18f);
             return parts;
         }},
        {"van", [] {
             std::vector<MeshPart> parts;
             parts.push_back(One(PartRole::Body, [](MeshData& m) {
                 MeshBuilder::AddBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.12f, 0.5f});
                 MeshBuilder::AddBox(m, {-0.5f, 0.38f, -0.5f}, {0.5f, 0.5f, 0.38f});
                 MeshBuilder::AddBox(m, {-0.5f, 0.12f, -0.5f}, {0.5f, 0.38f, -0.3f});
             }));
             parts.push_back(One(PartRole::Glass, [](MeshData& m) {
                 // The rear edge is -0.3 at top and bottom, upright against the closed rear panel;
                 // only the front screen slopes, from 0.48 back to 0.36.
                 MeshBuilder::AddTaperedBox(m, {-0.48f, 0.12f, -0.3f}, {0.48f, 0.38f, 0.48f}, -0.3f, 0.36f);
             }));
             AddCarDetails(parts, -0.02f, -0.16f);
             return parts;
         }},
    };
    // clang-format on
    return table;
}

}  // namespace

std::vector<MeshPart> MeshBuilder::Build(const std::string& shape) {
    // The specialised classes are asked first, so a name they know wins over an equal one in the
    // table here.
    if (VehicleMesh::Known(shape)) return VehicleMesh::Build(shape);
    if (MarkerMesh::Known(shape)) return MarkerMesh::Build(shape);
    if (FigureMesh::Known(shape)) return FigureMesh::Build(shape);
    auto& t = Builders();
    auto it = t.find(shape);
    // The fallback looks up the box by name, and at() throws if it is missing, so that entry must
    // stay in the table.
    return it != t.end() ? it->second() : t.at("box")();
}

std::vector<MeshPart> MeshBuilder::BuildCoarse(const std::string& shape) {
    if (shape == "sphere") return {One(PartRole::Body, [](MeshData& m) { MeshBuilder::AddSphere(m, {}, 0.5f, 5, 8); })};
    if (shape == "cylinder")
        return {One(PartRole::Body, [](MeshData& m) { MeshBuilder::AddCylinder(m, 1, 0.5f, 0.5f, 7, true); })};
    // The wheel keeps both parts in the same order as the full version, Body then Rim, so a part's
    // index means the same thing in either. Two spokes still show it turning.
    if (shape == "wheel")
        return {One(PartRole::Body, [](MeshData& m) { MeshBuilder::AddCylinder(m, 0, 0.5f, 0.5f, 8, true); }),
                One(PartRole::Rim, [](MeshData& m) {
                    MeshBuilder::AddSpokedDisc(m, 0, 0.34f, 0.52f, true, 2);
                    MeshBuilder::AddSpokedDisc(m, 0, 0.34f, -0.52f, false, 2);
                })};
    if (shape == "capsule")
        return {One(PartRole::Body, [](MeshData& m) {
            MeshBuilder::AddCylinder(m, 1, 0.25f, 0.25f, 6, false);
            MeshBuilder::AddSphere(m, {0, 0.25f, 0}, 0.25f, 2, 6, 0, 1);
            MeshBuilder::AddSphere(m, {0, -0.25f, 0}, 0.25f, 2, 6, -1, 0);
        })};
    // Empty means there is no coarse version, not that the shape is unknown; a caller has to draw
    // the full one.
    return {};
}

// Build accepts any name, so this is how to tell a real shape from one that would silently become
// a box.
bool MeshBuilder::Known(const std::string& shape) {
    return Builders().count(shape) > 0 || VehicleMesh::Known(shape) || MarkerMesh::Known(shape) ||
           FigureMesh::Known(shape);
}

const std::vector<std::string>& MeshBuilder::ShapeNames() {
    // Collected once, on the first call, and handed out by reference afterwards.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [k, _] : Builders()) n.push_back(k);
        for (const std::string& k : VehicleMesh::Names()) n.push_back(k);
        for (const std::string& k : MarkerMesh::Names()) n.push_back(k);
        // The two ends of the range come from separate calls, so ShapeNames must return the same
        // vector each time and not a fresh copy.
        n.insert(n.end(), FigureMesh::ShapeNames().begin(), FigureMesh::ShapeNames().end());
        return n;
    }();
    return names;
}

}  // namespace ct
