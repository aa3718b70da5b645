// The vehicle bodies: each one's lamps where a driver looks for them, and
// the lamp materials the vehicle's lights write reaching the lamps.
#include <gtest/gtest.h>

#include "platform/graphics/LampNames.h"
#include "platform/render/MaterialPicker.h"
#include "platform/render/VehicleMesh.h"

namespace ct {
namespace {

// The plain average of the vertices' z tells which end of a body a part sits at: front lamps must
// average above 0.45 and rear ones below -0.45, so +z points forward. A left and a right lamp in
// one part simply average together. An empty mesh gives 0, which fails either bound without a
// division by zero.
float MeanZ(const MeshData& m) {
    float z = 0;
    for (const MeshVertex& v : m.vertices) z += v.pz;
    return m.vertices.empty() ? 0 : z / static_cast<float>(m.vertices.size());
}

TEST(VehicleMesh, EveryBodyHasItsPartsWithLampsFrontAndBack) {
    int bodies = 0;
    for (const std::string& name : VehicleMesh::Names()) {
        // Searching from position 0 backwards can only match at the start, so this is a prefix
        // test that passes over names such as "wing_super".
        if (name.rfind("body_", 0) != 0) continue;
        ++bodies;
        SCOPED_TRACE(name);
        const std::vector<MeshPart> parts = VehicleMesh::Build(name);
        const MeshData* head = nullptr;
        const MeshData* tail = nullptr;
        const MeshData* reverse = nullptr;
        for (const MeshPart& p : parts) {
            EXPECT_FALSE(p.data.indices.empty());
            // These pointers reach into `parts`, so it must outlive them. If two parts share a
            // role, the later one is measured.
            if (p.role == PartRole::HeadLight) head = &p.data;
            if (p.role == PartRole::TailLight) tail = &p.data;
            if (p.role == PartRole::ReverseLight) reverse = &p.data;
        }
        ASSERT_TRUE(head && tail && reverse);
        EXPECT_GT(MeanZ(*head), 0.45f);
        EXPECT_LT(MeanZ(*tail), -0.45f);
        EXPECT_LT(MeanZ(*reverse), -0.45f);
    }
    EXPECT_GE(bodies, 12);  // the eight garage cars' and the four trade vehicles' looks
    EXPECT_TRUE(VehicleMesh::Build("body_spaceship").empty());
    EXPECT_FALSE(VehicleMesh::Build("wing_super").empty());
}

TEST(MaterialPicker, LampsShowTheMaterialsNamedForThem) {
    const Material paint{"Red", {0.8f, 0.1f, 0.1f, 1}, MaterialKind::Paint};
    const Material beacon{"Beacon", {0.1f, 0.3f, 1, 1}, MaterialKind::Light};
    const Material tail{lamps::kTail, {1, 0.1f, 0.1f, 1}, MaterialKind::Light};
    const Material reverse{lamps::kReverse, {1, 1, 1, 1}, MaterialKind::Light};
    const Material head{lamps::kHead, {1, 1, 0.9f, 1}, MaterialKind::Light};
    // The beacon stands before the three lamp materials on purpose: picking merely the first Light
    // material would return "Beacon" for each lamp and fail here.
    const std::vector<Material> lit{paint, beacon, tail, reverse, head};
    EXPECT_EQ(MaterialPicker::Pick(lit, PartRole::HeadLight).name, lamps::kHead);
    EXPECT_EQ(MaterialPicker::Pick(lit, PartRole::TailLight).name, lamps::kTail);
    EXPECT_EQ(MaterialPicker::Pick(lit, PartRole::ReverseLight).name, lamps::kReverse);
    EXPECT_EQ(MaterialPicker::Pick(lit, PartRole::Body).name, "Red");
    // A body no lights have written to yet still shows lamps.
    EXPECT_EQ(MaterialPicker::Pick({paint}, PartRole::TailLight).name, "stock taillight");
    EXPECT_EQ(MaterialPicker::Pick({paint, beacon}, PartRole::HeadLight).name, "Beacon");
}

}  // namespace
}  // namespace ct
