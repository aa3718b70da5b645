#pragma once
// Builds the geometry of the built-in shapes on the CPU. Every shape fits
// the unit cube [-0.5, 0.5]^3 and is sized by its object's scale:
//   box       the unit cube
//   cylinder  axis along Y, diameter 1, height 1
//   sphere    diameter 1
//   plane     the square y = 0, facing up
//   ramp      a wedge whose slope rises towards +Z, from the bottom of the
//             -Z edge to the top of the +Z face
//   wheel     a cylinder on its side (axle along X), tyre and spoked rim
//   capsule   axis along Y, diameter 0.5, height 1 (rounded ends)
//   car, van  compound bodies: painted panels, glass, lights and trim
//   body_*    the vehicle bodies, one per model (VehicleMesh)
//   glow_ring, beam, arrow  the mission markers (MarkerMesh)
// A shape is one or more parts; each part is drawn with the material its
// role picks from the renderer's list (see MaterialPicker).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace ct {

enum class PartRole { Body, Glass, HeadLight, TailLight, Trim, Rim, ReverseLight };

struct MeshVertex {
    float px, py, pz;
    float nx, ny, nz;
    float shade;  // baked light and dark areas (spokes, panel lines)
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    // Bounding sphere around the origin, in unit-shape space.
    float radius() const;
};

struct MeshPart {
    PartRole role = PartRole::Body;
    MeshData data;
};

class MeshBuilder {
public:
    // The parts of a named shape; an unknown name builds a box.
    static std::vector<MeshPart> Build(const std::string& shape);
    // Fewer-sided versions of the round shapes, part for part (empty for
    // shapes that are already as plain as they get).
    static std::vector<MeshPart> BuildCoarse(const std::string& shape);
    static bool Known(const std::string& shape);
    static const std::vector<std::string>& ShapeNames();

    // Pieces, exposed for the ground and effects.
    static void AddBox(MeshData& m, Vec3 min, Vec3 max, float shade = 1);
    // A box whose top face is narrower along Z (a cabin with sloped screens).
    static void AddTaperedBox(MeshData& m, Vec3 min, Vec3 max, float topZMin, float topZMax, float shade = 1);
    static void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, float shade = 1);
    // A flat convex polygon turned to face away from `inside`.
    static void AddFacing(MeshData& m, std::initializer_list<Vec3> polygon, Vec3 inside, float shade = 1);
    static void AddCylinder(MeshData& m, int axis, float radius, float halfLength, int segments, bool caps,
                            float shade = 1);
    static void AddSpokedDisc(MeshData& m, int axis, float radius, float at, bool facePositive, int spokes);
    static void AddSphere(MeshData& m, Vec3 centre, float radius, int rings, int segments, float yMin = -1,
                          float yMax = 1);
};

}  // namespace ct
