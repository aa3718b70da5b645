/*
 * Turns a shape name such as "body_sedan" into meshes: Find splits it into a prefix and a table
 * row, and Build runs the Add functions for that row. Those append faces in metres to a shared
 * Parts, one mesh per slot, and take their heights from TopAt and BottomAt so neighbouring pieces
 * meet on the same profile. Fit then shrinks a finished mesh to the unit cube, so it must run once
 * per mesh and after its last face. Stripes and wings skip Parts, but are fitted by the same row
 * so they land on the body.
 */
#include "platform/render/VehicleMesh.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/VehicleStyle.h"

namespace ct {
namespace {

enum class Piece { Body, Stripes, Wing };
// The text after the prefix must equal a row's name. The order here is also the order of Names():
// bodies, then stripes, then wings.
constexpr std::pair<const char*, Piece> kPieces[] = {
    {"body_", Piece::Body}, {"stripes_", Piece::Stripes}, {"wing_", Piece::Wing}};
constexpr float kChamfer = 0.06f;  // the shoulder between a side and the top
constexpr float kArchGap = 0.1f;   // tyre to arch

// The parts every body has, in this order.
enum Slot { kBody, kGlass, kTrim, kHead, kTail, kReverse, kSlots };
// Indexed by Slot, so both lists must change together; Build pairs kRoles[i] with mesh i.
constexpr PartRole kRoles[kSlots] = {PartRole::Body,      PartRole::Glass,     PartRole::Trim,
                                     PartRole::HeadLight, PartRole::TailLight, PartRole::ReverseLight};

struct Parts {
    MeshData m[kSlots];
};

// Interpolates between the profile points, which must run from tail to nose, and holds the end
// heights beyond them. For the sedan at z = 0 the points are (-1.5, 1.08) and (0.9, 1.04), so k =
// 1.5 / 2.4 = 0.625 and the height is 1.055.
float TopAt(const VehicleStyle& s, float z) {
    const auto& t = s.top;
    if (t.empty()) return s.base + s.height;
    if (z <= t.front().x) return t.front().y;
    for (size_t i = 1; i < t.size(); ++i)
        if (z <= t[i].x) {
            float span = t[i].x - t[i - 1].x;
            float k = span > 0 ? (z - t[i - 1].x) / span : 1;
            return t[i - 1].y + (t[i].y - t[i - 1].y) * k;
        }
    return t.back().y;
}

// Centre height of the arch circle. A wheel radius of 0.36 gives a centre at 0.45 and an arch
// radius of 0.46, so the arch peaks at 0.91.
float AxleY(const VehicleStyle& s) { return s.wheelRadius + 0.09f; }
float ArchRadius(const VehicleStyle& s) { return s.wheelRadius + kArchGap; }

// The underside: flat, but lifted round each wheel so the wheel shows.
float BottomAt(const VehicleStyle& s, float z) {
    float y = s.base;
    const float ra = ArchRadius(s);
    for (float axle : {s.frontAxle, s.rearAxle}) {
        float dz = z - axle;
        if (std::fabs(dz) < ra) y = std::max(y, AxleY(s) + std::sqrt(ra * ra - dz * dz));
    }
    // Keeps at least 0.12 m of hull under the top, so an arch cannot break through a low bonnet.
    // Over the front axle of "super" the top is 0.74, which cuts the arch from 0.91 down to 0.62.
    return std::min(y, TopAt(s, z) - 0.12f);
}

// Where the hull is cut into slices: the profile's corners, the arches'
// curve and the dark ranges' edges.
std::vector<float> Slices(const VehicleStyle& s) {
    // The hull is straight between two cuts, so a bend in the profile without a cut would be
    // flattened.
    const float half = s.length / 2;
    std::vector<float> z{-half, half, s.darkFrom, s.darkTo};
    for (const Vec2& p : s.top) z.push_back(p.x);
    const float ra = ArchRadius(s);
    // Eleven cuts per arch, 0.092 m apart for a radius of 0.46. More would round the arch further,
    // at the price of a full ring of faces each.
    for (float axle : {s.frontAxle, s.rearAxle})
        for (int k = 0; k <= 10; ++k) z.push_back(axle - ra + 2 * ra * static_cast<float>(k) / 10);
    // An arch that reaches past the bumper collapses onto the end of the hull here, and the merge
    // below then drops the repeats.
    for (float& v : z) v = Clamp(v, -half, half);
    std::sort(z.begin(), z.end());
    // Needs the sorted order, as it compares neighbours. Merging cuts closer than 0.1 mm avoids
    // slices with no length; an unused dark range of 0 to 0 leaves one cut at 0.
    z.erase(std::unique(z.begin(), z.end(), [](float a, float b) { return b - a < 1e-4f; }), z.end());
    return z;
}

// True when the whole slice lies in the dark range. Slices cuts at both edges of the range, so no
// slice straddles one; the tolerance matches its merge distance. An empty range is not dark.
bool Dark(const VehicleStyle& s, float z0, float z1) {
    return s.darkTo > s.darkFrom && z0 >= s.darkFrom - 1e-4f && z1 <= s.darkTo + 1e-4f;
}

// Adds one ring of the hull between two cuts: both sides, both chamfers, the top and the
// underside. The last argument of each AddFacing call is a reference point on the inner side of
// that face, hence below the top and above the underside.
void AddSlice(Parts& p, const VehicleStyle& s, float z0, float z1) {
    const float hw = s.width / 2, c = kChamfer, zm = (z0 + z1) / 2;
    const float t0 = TopAt(s, z0), t1 = TopAt(s, z1), b0 = BottomAt(s, z0), b1 = BottomAt(s, z1);
    const float mid = (t0 + t1 + b0 + b1) / 4;
    for (float side : {-1.0f, 1.0f}) {
        // The side ends at x and the top starts at xi. For the sedan that is 0.925 and 0.865, and
        // the chamfer bridges the two.
        const float x = side * hw, xi = side * (hw - c);
        MeshBuilder::AddFacing(p.m[kBody], {{x, b0, z0}, {x, b1, z1}, {x, t1 - c, z1}, {x, t0 - c, z0}}, {0, mid, zm});
        MeshBuilder::AddFacing(p.m[kBody], {{x, t0 - c, z0}, {x, t1 - c, z1}, {xi, t1, z1}, {xi, t0, z0}},
                               {0, mid - 1, zm});
    }
    MeshData& top = Dark(s, z0, z1) ? p.m[kTrim] : p.m[kBody];
    MeshBuilder::AddFacing(top, {{-hw + c, t0, z0}, {hw - c, t0, z0}, {hw - c, t1, z1}, {-hw + c, t1, z1}},
                           {0, mid - 1, zm});
    MeshBuilder::AddFacing(p.m[kTrim], {{-hw, b0, z0}, {hw, b0, z0}, {hw, b1, z1}, {-hw, b1, z1}}, {0, mid + 1, zm});
}

// Closes the open tube with a six-cornered face whose corners match those of AddSlice, chamfers
// included. The reference point at z = 0 lies inside the hull for either end, so one function
// serves nose and tail.
void AddEnd(Parts& p, const VehicleStyle& s, float z) {
    const float hw = s.width / 2, c = kChamfer, t = TopAt(s, z), b = BottomAt(s, z);
    MeshBuilder::AddFacing(p.m[kBody],
                           {{-hw, b, z}, {hw, b, z}, {hw, t - c, z}, {hw - c, t, z}, {-hw + c, t, z}, {-hw, t - c, z}},
                           {0, (t + b) / 2, 0});
}

void AddHull(Parts& p, const VehicleStyle& s) {
    const std::vector<float> z = Slices(s);
    for (size_t i = 1; i < z.size(); ++i) AddSlice(p, s, z[i - 1], z[i]);
    AddEnd(p, s, -s.length / 2);
    AddEnd(p, s, s.length / 2);
}

// Dark inner walls behind the wheels, so an arch shows a wheel well and not
// the far side of the car.
void AddWheelWells(Parts& p, const VehicleStyle& s) {
    const float ra = ArchRadius(s), ay = AxleY(s);
    // The angle at which the arch circle drops to the hull's underside. With base 0.3, centre 0.45
    // and radius 0.46 the sine is -0.326, about -19 degrees, so the arc sweeps some 218 degrees.
    // The clamp keeps asin defined for odd proportions.
    const float from = std::asin(Clamp((s.base - ay) / ra, -1, 1));
    for (float axle : {s.frontAxle, s.rearAxle})
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (s.width / 2 - 0.34f);
            std::vector<Vec3> arc;
            // Nine points, joined below into seven triangles that share arc[0].
            for (int k = 0; k <= 8; ++k) {
                float a = from + (kPi - 2 * from) * static_cast<float>(k) / 8;
                arc.push_back({x, ay + std::sin(a) * ra, axle + std::cos(a) * ra});
            }
            // AddFacing takes a fixed list; a fan of triangles does the same.
            for (size_t k = 1; k + 1 < arc.size(); ++k)
                MeshBuilder::AddFacing(p.m[kTrim], {arc[0], arc[k], arc[k + 1]}, {0, ay, axle});
        }
}

// A strip on a greenhouse side, from the belt to the roof, pushed out a
// little so it shows over the glass.
void AddPillar(MeshData& m, const VehicleStyle& s, float side, float zBelt, float zRoof, float halfWidth, float yBelt) {
    // The same half widths as in AddClosedCabin plus 0.012 m. If the glass moves there, it must
    // move here too, or the pillars sink behind it.
    const float hwB = s.width / 2 - kChamfer - 0.01f + 0.012f, hwT = s.width / 2 - s.tumble + 0.012f;
    MeshBuilder::AddFacing(m,
                           {{side * hwB, yBelt, zBelt - halfWidth},
                            {side * hwB, yBelt, zBelt + halfWidth},
                            {side * hwT, s.roof, zRoof + halfWidth},
                            {side * hwT, s.roof, zRoof - halfWidth}},
                           {0, yBelt, zBelt});
}

void AddClosedCabin(Parts& p, const VehicleStyle& s) {
    const float hwB = s.width / 2 - kChamfer - 0.01f, hwT = s.width / 2 - s.tumble;
    const float yR = TopAt(s, s.rearFoot), yF = TopAt(s, s.wsFoot);
    // The mean of the greenhouse's corners, used as the inner point for its faces. For the sedan z
    // is (-1.45 + 1.05 + 0.45 - 0.95) / 4 = -0.225.
    const Vec3 inside{0, (yR + s.roof) / 2, (s.rearFoot + s.wsFoot + s.roofFront + s.roofBack) / 4};
    MeshData& back = s.cabin == VehicleStyle::Cabin::Cab ? p.m[kBody] : p.m[kGlass];
    MeshBuilder::AddFacing(
        p.m[kGlass],
        {{-hwB, yF, s.wsFoot}, {hwB, yF, s.wsFoot}, {hwT, s.roof, s.roofFront}, {-hwT, s.roof, s.roofFront}}, inside);
    MeshBuilder::AddFacing(
        back, {{-hwB, yR, s.rearFoot}, {hwB, yR, s.rearFoot}, {hwT, s.roof, s.roofBack}, {-hwT, s.roof, s.roofBack}},
        inside);
    for (float side : {-1.0f, 1.0f}) {
        MeshBuilder::AddFacing(p.m[kGlass],
                               {{side * hwB, yR, s.rearFoot},
                                {side * hwB, yF, s.wsFoot},
                                {side * hwT, s.roof, s.roofFront},
                                {side * hwT, s.roof, s.roofBack}},
                               inside);
        // Painted screen pillars front and back, a black one between the doors.
        AddPillar(p.m[kBody], s, side, s.wsFoot - 0.05f, s.roofFront - 0.05f, 0.06f, yF);
        AddPillar(p.m[kBody], s, side, s.rearFoot + 0.07f, s.roofBack + 0.07f, 0.08f, yR);
        // A little ahead of the roof's middle: -0.15 for the sedan. The same z at belt and roof
        // makes this pillar upright.
        const float zB = (s.roofBack + s.roofFront) / 2 + 0.1f;
        AddPillar(p.m[kTrim], s, side, zB, zB, 0.05f, TopAt(s, zB));
        // Door mirrors at the windscreen's feet.
        const float mx = side * (s.width / 2 + 0.02f), mz = s.wsFoot - 0.2f;
        // The sign of side swaps which x is smaller, so min and max put the lower corner first. On
        // the sedan's negative side the mirror runs from -0.945 to -0.805.
        MeshBuilder::AddBox(p.m[kBody], {std::min(mx, side * (hwB - 0.05f)), yF + 0.05f, mz - 0.06f},
                            {std::max(mx, side * (hwB - 0.05f)), yF + 0.2f, mz + 0.06f});
    }
    // The roof panel overlaps the glass edges on all sides. BuildStripes lays its roof strip on
    // this panel's top, roof + 0.03, so the two heights belong together.
    MeshBuilder::AddBox(p.m[kBody], {-hwT - 0.02f, s.roof - 0.02f, s.roofBack - 0.03f},
                        {hwT + 0.02f, s.roof + 0.03f, s.roofFront + 0.03f});
}

// A windscreen alone, seats behind it, and hoops behind the seats.
void AddOpenCabin(Parts& p, const VehicleStyle& s) {
    const float hwB = s.width / 2 - kChamfer - 0.01f, hwT = s.width / 2 - s.tumble;
    const float yF = TopAt(s, s.wsFoot);
    const Vec3 a{-hwB, yF, s.wsFoot}, b{hwB, yF, s.wsFoot}, c{hwT, s.roof, s.roofFront}, d{-hwT, s.roof, s.roofFront};
    const Vec3 mid = (a + c) * 0.5f;
    // The same glass is added twice with reference points on opposite sides, so that the screen
    // has a face towards the seats as well as one towards the bonnet.
    MeshBuilder::AddFacing(p.m[kGlass], {a, b, c, d}, mid - Vec3{0, 0.3f, 0.3f});
    MeshBuilder::AddFacing(p.m[kGlass], {a, b, c, d}, mid + Vec3{0, 0.3f, 0.3f});
    MeshBuilder::AddBox(p.m[kBody], {-hwT - 0.03f, s.roof - 0.02f, s.roofFront - 0.04f},
                        {hwT + 0.03f, s.roof + 0.03f, s.roofFront + 0.04f});
    const float belt = TopAt(s, s.rearFoot);
    for (float side : {-1.0f, 1.0f}) {
        // Seat and hoop heights hang off the belt at rearFoot. For the roadster the belt is 1.03,
        // so the seat backs run from 0.73 to 1.35.
        const float x0 = side * 0.12f, x1 = side * 0.62f;
        MeshBuilder::AddBox(p.m[kTrim], {std::min(x0, x1), belt - 0.3f, s.rearFoot + 0.12f},
                            {std::max(x0, x1), belt + 0.32f, s.rearFoot + 0.26f});
        MeshBuilder::AddBox(p.m[kBody], {std::min(x0, x1) + 0.08f, belt - 0.02f, s.rearFoot - 0.35f},
                            {std::max(x0, x1) - 0.08f, belt + 0.3f, s.rearFoot + 0.02f});
    }
}

void AddBedWalls(Parts& p, const VehicleStyle& s) {
    if (s.bedWall <= 0 || s.darkTo <= s.darkFrom) return;
    // The bed floor is the hull top at the tail end of the dark range. The walls start 0.05 m
    // below it so no gap shows; on the pickup they rise from a floor at 0.85 to 1.28.
    const float hw = s.width / 2, floor = TopAt(s, s.darkFrom);
    for (float side : {-1.0f, 1.0f})
        MeshBuilder::AddBox(p.m[kBody], {side > 0 ? hw - 0.08f : -hw, floor - 0.05f, s.darkFrom},
                            {side > 0 ? hw : -hw + 0.08f, s.bedWall, s.darkTo + 0.05f});
    MeshBuilder::AddBox(p.m[kBody], {-hw + 0.08f, floor - 0.05f, s.darkFrom},
                        {hw - 0.08f, s.bedWall - 0.02f, s.darkFrom + 0.08f});
}

// Bumpers, grille, lamps: the same on every body, placed by its row.
void AddEnds(Parts& p, const VehicleStyle& s) {
    const float hw = s.width / 2, half = s.length / 2;
    for (float end : {-1.0f, 1.0f}) {
        // Bumpers reach 0.06 m beyond the hull, so a fitted body goes slightly past the unit cube:
        // 2.46 / 4.8 = 0.5125 for the sedan.
        const float z0 = end * (half - 0.1f), z1 = end * (half + 0.06f);
        MeshBuilder::AddBox(p.m[kTrim], {-hw - 0.01f, s.base, std::min(z0, z1)},
                            {hw + 0.01f, s.base + 0.18f, std::max(z0, z1)});
    }
    // Lamps begin just inside the hull and stand out further than the grille. The tail uses the
    // same depths negated and swapped, which keeps the smaller z first.
    const float f0 = half - 0.01f, f1 = half + 0.025f, hy = s.headY;
    MeshBuilder::AddBox(p.m[kTrim], {-hw + 0.55f, hy - 0.09f, f0}, {hw - 0.55f, hy + 0.05f, half + 0.015f});
    for (float side : {-1.0f, 1.0f}) {
        const float xa = side * (hw - 0.12f), xb = side * (hw - 0.5f);
        MeshBuilder::AddBox(p.m[kHead], {std::min(xa, xb), hy - 0.06f, f0}, {std::max(xa, xb), hy + 0.06f, f1});
        // Tail and reverse lamps share the edge tb, so they touch without overlapping.
        const float ta = side * (hw - 0.1f), tb = side * (hw - 0.42f), rb = side * (hw - 0.56f);
        const float ty = s.tailY;
        MeshBuilder::AddBox(p.m[kTail], {std::min(ta, tb), ty - 0.07f, -f1}, {std::max(ta, tb), ty + 0.07f, -f0});
        MeshBuilder::AddBox(p.m[kReverse], {std::min(tb, rb), ty - 0.05f, -f1}, {std::max(tb, rb), ty + 0.05f, -f0});
    }
}

// From metres at the row's size to the unit cube the object's scale
// stretches back; normals follow the inverse of that stretch.
void Fit(MeshData& m, const VehicleStyle& s) {
    // Half the nominal height above the underside maps to 0. For the sedan that is 1.025, so the
    // underside at 0.3 becomes -0.5 and the roof at 1.7 becomes about 0.47. The row's three sizes
    // must not be zero.
    const float cy = s.base + s.height / 2;
    for (MeshVertex& v : m.vertices) {
        v.px /= s.width;
        v.py = (v.py - cy) / s.height;
        v.pz /= s.length;
        Vec3 n = Vec3{v.nx * s.width, v.ny * s.height, v.nz * s.length}.Normalized();
        v.nx = n.x;
        v.ny = n.y;
        v.nz = n.z;
    }
}

// A null style means the name is unknown. Otherwise it points into the static table of
// VehicleStyle::All and stays valid.
struct Found {
    const VehicleStyle* style = nullptr;
    Piece piece = Piece::Body;
};

// Stripes and wings are for cars; a van or a truck has neither.
bool Has(const VehicleStyle& s, Piece piece) { return piece == Piece::Body || s.cabin != VehicleStyle::Cabin::Cab; }

// A prefix counts only at position 0, and the rest must match a row exactly. "wing_gt" gives the
// row "gt"; "wing_van" matches a row, but Has refuses it, so the result is empty.
Found Find(const std::string& shape) {
    for (const auto& [prefix, piece] : kPieces) {
        if (shape.rfind(prefix, 0) != 0) continue;
        const std::string name = shape.substr(std::char_traits<char>::length(prefix));
        for (const VehicleStyle& s : VehicleStyle::All())
            if (s.name == name && Has(s, piece)) return {&s, piece};
    }
    return {};
}

// Two stripes along the top, over bonnet, roof and boot.
MeshPart BuildStripes(const VehicleStyle& s) {
    MeshPart part;
    const std::vector<float> z = Slices(s);
    auto strip = [&](float z0, float y0, float z1, float y1) {
        for (float side : {-1.0f, 1.0f}) {
            const float xa = side * 0.1f, xb = side * 0.3f;
            MeshBuilder::AddFacing(part.data, {{xa, y0, z0}, {xb, y0, z0}, {xb, y1, z1}, {xa, y1, z1}},
                                   {0, (y0 + y1) / 2 - 1, (z0 + z1) / 2});
        }
    };
    // Lifts the stripes 8 mm off the paint, since faces in the same plane would flicker.
    constexpr float kLift = 0.008f;
    for (size_t i = 1; i < z.size(); ++i) {
        const float z0 = z[i - 1], z1 = z[i];
        // Slices makes no cuts at the greenhouse's feet, so a slice that straddles a foot is still
        // drawn and the stripe runs on under the glass instead of stopping short.
        const bool underCabin = z0 >= s.rearFoot - 1e-4f && z1 <= s.wsFoot + 1e-4f;
        if (underCabin || Dark(s, z0, z1)) continue;
        strip(z0, TopAt(s, z0) + kLift, z1, TopAt(s, z1) + kLift);
    }
    if (s.cabin != VehicleStyle::Cabin::Open)
        strip(s.roofBack - 0.03f, s.roof + 0.03f + kLift, s.roofFront + 0.03f, s.roof + 0.03f + kLift);
    Fit(part.data, s);
    return part;
}

// A wing on two posts over the tail, with end plates.
MeshPart BuildWing(const VehicleStyle& s) {
    MeshPart part;
    part.role = PartRole::Trim;
    // The deck height is read 0.3 m in from the tail, where the posts stand. The posts start 0.02
    // m below it and end 0.01 m inside the blade, so nothing floats.
    const float tail = -s.length / 2, hw = s.width / 2 - 0.08f, d = TopAt(s, tail + 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        const float px = side * 0.45f;
        MeshBuilder::AddBox(part.data, {px - 0.04f, d - 0.02f, tail + 0.2f}, {px + 0.04f, d + 0.23f, tail + 0.32f});
        const float ex = side * hw;
        MeshBuilder::AddBox(part.data, {std::min(ex, ex + side * 0.03f), d + 0.1f, tail + 0.04f},
                            {std::max(ex, ex + side * 0.03f), d + 0.33f, tail + 0.45f});
    }
    MeshBuilder::AddTaperedBox(part.data, {-hw, d + 0.22f, tail + 0.05f}, {hw, d + 0.28f, tail + 0.43f}, tail + 0.05f,
                               tail + 0.36f);
    Fit(part.data, s);
    return part;
}

void AddScoop(Parts& p, const VehicleStyle& s) {
    if (!s.scoop) return;
    // The height is taken at the scoop's front end. Where the bonnet falls towards the nose this
    // is its lowest point, so the rear of the scoop sinks in rather than hovering.
    const float z0 = s.wsFoot + 0.2f, z1 = s.wsFoot + 0.85f, y = TopAt(s, z1);
    MeshBuilder::AddTaperedBox(p.m[kBody], {-0.32f, y - 0.05f, z0}, {0.32f, y + 0.1f, z1}, z0, z1 - 0.15f);
    MeshBuilder::AddBox(p.m[kTrim], {-0.27f, y - 0.02f, z1 - 0.16f}, {0.27f, y + 0.07f, z1 - 0.12f});
}

}  // namespace

bool VehicleMesh::Known(const std::string& shape) { return Find(shape).style != nullptr; }

std::vector<MeshPart> VehicleMesh::Build(const std::string& shape) {
    const Found found = Find(shape);
    const VehicleStyle* s = found.style;
    if (!s) return {};
    if (found.piece == Piece::Stripes) return {BuildStripes(*s)};
    if (found.piece == Piece::Wing) return {BuildWing(*s)};
    Parts p;
    AddHull(p, *s);
    AddWheelWells(p, *s);
    if (s->cabin == VehicleStyle::Cabin::Open) AddOpenCabin(p, *s);
    else AddClosedCabin(p, *s);
    AddBedWalls(p, *s);
    AddScoop(p, *s);
    AddEnds(p, *s);
    std::vector<MeshPart> parts;
    // Fit must come before the move, while the slot still owns its vertices.
    for (int i = 0; i < kSlots; ++i) {
        Fit(p.m[i], *s);
        parts.push_back({kRoles[i], std::move(p.m[i])});
    }
    return parts;
}

const std::vector<std::string>& VehicleMesh::Names() {
    // Built once, on the first call, so the returned reference stays valid. The twelve rows give
    // 28 names: 12 bodies, and 8 each of stripes and wings, as the four cab rows have neither.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto& [prefix, piece] : kPieces)
            for (const VehicleStyle& s : VehicleStyle::All())
                if (Has(s, piece)) n.push_back(prefix + s.name);
        return n;
    }();
    return names;
}

}  // namespace ct
