// The people's parts: where each reaches from its pivot, and faces that
// wind the way their normals point (the renderer culls by the winding).
#include <gtest/gtest.h>

#include "platform/render/FigureMesh.h"
#include "platform/render/ShapeCatalog.h"

namespace ct {
namespace {

TEST(FigureMesh, PartsReachFromTheirPivotAndFaceOutwards) {
    struct Reach {
        const char* shape;
        float yMin, yMax, zMax;  // |x| stays within half a unit
    };
    // Limbs hang a unit down from the shoulder or hip, the shoe reaching
    // forward; the torso's neck and the head's nose and hair stand a little
    // out of the unit cube.
    const Reach reaches[] = {{"figure_arm", -1.0f, 0.0f, 0.5f},
                             {"figure_leg", -1.0f, 0.0f, 0.96f},
                             {"figure_torso", -0.5f, 0.62f, 0.5f},
                             {"figure_head", -0.5f, 0.56f, 0.56f}};
    ShapeCatalog catalog;
    for (const Reach& r : reaches) {
        SCOPED_TRACE(r.shape);
        ASSERT_TRUE(MeshBuilder::Known(r.shape));
        bool known = false;
        EXPECT_EQ(catalog.Find(r.shape, &known).parts.size(), 2u);
        EXPECT_TRUE(known);
        float lowest = 1, highest = -1;
        for (const MeshPart& part : MeshBuilder::Build(r.shape)) {
            const MeshData& m = part.data;
            ASSERT_FALSE(m.indices.empty());
            for (const MeshVertex& v : m.vertices) {
                EXPECT_LE(std::fabs(v.px), 0.53f);
                EXPECT_LE(v.pz, r.zMax + 1e-4f);
                EXPECT_GE(v.pz, -0.53f);
                lowest = std::min(lowest, v.py);
                highest = std::max(highest, v.py);
            }
            for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
                ASSERT_LT(m.indices[i + 2], m.vertices.size());
                const MeshVertex* t[3] = {&m.vertices[m.indices[i]], &m.vertices[m.indices[i + 1]],
                                          &m.vertices[m.indices[i + 2]]};
                auto P = [&](int k) { return Vec3{t[k]->px, t[k]->py, t[k]->pz}; };
                const Vec3 wound = Cross(P(1) - P(0), P(2) - P(0));
                const Vec3 normal{t[0]->nx + t[1]->nx + t[2]->nx, t[0]->ny + t[1]->ny + t[2]->ny,
                                  t[0]->nz + t[1]->nz + t[2]->nz};
                EXPECT_GE(Dot(wound, normal), -1e-6f) << "triangle " << i / 3;
            }
        }
        EXPECT_NEAR(lowest, r.yMin, 0.01f);
        EXPECT_NEAR(highest, r.yMax, 0.01f);
    }
}

}  // namespace
}  // namespace ct
